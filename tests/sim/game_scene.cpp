#include "sim/game_scene.h"

#include <array>
#include <type_traits>

#include "sim/game_object.h"
#include "sim/game_strings.h"

namespace sim {

namespace {

using Search = void* (*)(void*, const char* const*);

Point ReadPoint(const void* object, std::size_t offset) {
  return {FieldAt<float>(object, offset), FieldAt<float>(object, offset + 4), FieldAt<float>(object, offset + 8)};
}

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
  FieldAt<std::uint32_t>(object.bytes, kRefCount) = 1;
  FieldAt<float>(object.bytes, kWorldScale) = 1.0f;
  SetWorldRotation({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
}

std::uint32_t SceneObject::RefCount() const { return FieldAt<std::uint32_t>(object.bytes, kRefCount); }

void SceneObject::SetWorldPosition(float x, float y, float z) {
  FieldAt<float>(object.bytes, kWorldPosition) = x;
  FieldAt<float>(object.bytes, kWorldPosition + 4) = y;
  FieldAt<float>(object.bytes, kWorldPosition + 8) = z;
}

Point SceneObject::WorldPosition() const { return ReadPoint(object.bytes, kWorldPosition); }

void SceneObject::SetWorldRotation(const Rotation3& rotation) {
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      FieldAt<float>(object.bytes, kWorldRotation + 4 * (3 * row + column)) = rotation[row][column];
}

Rotation3 SceneObject::WorldRotation() const {
  Rotation3 rotation;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      rotation[row][column] = FieldAt<float>(object.bytes, kWorldRotation + 4 * (3 * row + column));
  return rotation;
}

Point SceneObject::LocalPosition() const { return ReadPoint(object.bytes, kLocalPosition); }

void SceneObject::SetFlags(std::uint32_t flags) { FieldAt<std::uint32_t>(object.bytes, kFlags) = flags; }

void SceneObject::SetReference(void* reference) { FieldAt<void*>(object.bytes, kReference) = reference; }

void SceneObject::AddDescendant(const std::string& name, SceneObject& node) {
  descendants.emplace_back(GameStrings::Intern(name), &node);
}

void SceneObject::SetChildren(const std::vector<void*>& nodes) {
  children = nodes;
  FieldAt<void**>(object.bytes, kChildren) = children.data();
  FieldAt<std::uint16_t>(object.bytes, kChildCount) = static_cast<std::uint16_t>(children.size());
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
