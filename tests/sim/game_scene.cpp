#include "sim/game_scene.h"

#include <array>
#include <type_traits>

#include "sim/game_object.h"
#include "sim/game_strings.h"

namespace sim {

namespace {

using Search = void* (*)(void*, const char* const*);

}  // namespace

SceneObject::SceneObject() {
  static_assert(std::is_standard_layout_v<SceneObject>, "the game's node pointer must be the object's");
  // Constant, so in read-only memory like the game's.
  static const auto table = [] {
    std::array<TableEntry, kFindByNameSlot + 1> slots{};
    slots[kFindByNameSlot] = reinterpret_cast<TableEntry>(static_cast<Search>(&SceneObject::FindByName));
    return slots;
  }();
  FieldAt<const TableEntry*>(object.bytes, 0) = table.data();
}

void SceneObject::SetWorldPosition(float x, float y, float z) {
  FieldAt<float>(object.bytes, kWorldPosition) = x;
  FieldAt<float>(object.bytes, kWorldPosition + 4) = y;
  FieldAt<float>(object.bytes, kWorldPosition + 8) = z;
}

void SceneObject::SetFlags(std::uint32_t flags) { FieldAt<std::uint32_t>(object.bytes, kFlags) = flags; }

void SceneObject::SetReference(void* reference) { FieldAt<void*>(object.bytes, kReference) = reference; }

void SceneObject::AddDescendant(const std::string& name, SceneObject& node) {
  descendants.emplace_back(GameStrings::Intern(name), &node);
}

// As the game does, the handle's pointer is compared, not its text: a name that did not come from the
// game's table finds nothing.
void* SceneObject::FindByName(void* self, const char* const* name) {
  SceneObject& node = *reinterpret_cast<SceneObject*>(self);
  ++node.searches;
  for (const auto& [descendantName, descendant] : node.descendants) {
    if (descendantName == *name) return descendant->Address();
  }
  return nullptr;
}

}  // namespace sim
