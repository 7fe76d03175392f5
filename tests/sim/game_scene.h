#pragma once
// Nodes of the game's scene graph: a world position, a flag word, the reference a node belongs to, and
// the virtual search of a subtree for a node by name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/game_object.h"

namespace sim {

class SceneObject {
 public:
  static constexpr std::size_t kWorldPosition = 0xA0;
  static constexpr std::size_t kFlags = 0xF4;
  static constexpr std::size_t kReference = 0xF8;
  static constexpr std::size_t kFindByNameSlot = 42;

  SceneObject();

  void* Address() { return object.bytes; }
  void SetWorldPosition(float x, float y, float z);
  void SetFlags(std::uint32_t flags);
  // The game reference (an object laid out as one) whose 3D the node is part of; null for none.
  void SetReference(void* reference);
  // Makes `node` a descendant that the search finds by `name`.
  void AddDescendant(const std::string& name, SceneObject& node);
  // How often the search ran on this node.
  int Searches() const { return searches; }

 private:
  static void* FindByName(void* self, const char* const* name);

  ObjectBytes<0x100> object{};  // first: the game's pointer to the node is this object's address
  std::vector<std::pair<const char*, SceneObject*>> descendants;  // by the name's interned text
  int searches = 0;
};

}  // namespace sim
