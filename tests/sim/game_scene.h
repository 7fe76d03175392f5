#pragma once
// Nodes of the game's scene graph: counted objects with a local and a world placement, a flag word,
// the reference a node belongs to, children, and the virtual search of a subtree for a node by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/game_object.h"

namespace sim {

// Three floats as the game keeps a point.
struct Point {
  float x, y, z;
  bool operator==(const Point&) const = default;
};

// Three rows of three floats, the game's rotation.
using Rotation3 = std::array<std::array<float, 3>, 3>;

class SceneObject {
 public:
  static constexpr std::size_t kRefCount = 0x08;
  static constexpr std::size_t kLocalPosition = 0x6C;
  static constexpr std::size_t kWorldRotation = 0x7C;
  static constexpr std::size_t kWorldPosition = 0xA0;
  static constexpr std::size_t kWorldScale = 0xAC;
  static constexpr std::size_t kPreviousWorld = 0xB0;  // rotation, position and scale again
  static constexpr std::size_t kTransformSize = 52;
  static constexpr std::size_t kFlags = 0xF4;
  static constexpr std::size_t kReference = 0xF8;
  static constexpr std::size_t kChildren = 0x118;
  static constexpr std::size_t kChildCount = 0x124;
  static constexpr std::size_t kFindByNameSlot = 42;

  SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  void* Address() { return object.bytes; }
  const void* Address() const { return object.bytes; }
  std::uint32_t RefCount() const;
  void SetWorldPosition(float x, float y, float z);
  Point WorldPosition() const;
  void SetWorldRotation(const Rotation3& rotation);
  Rotation3 WorldRotation() const;
  Point LocalPosition() const;
  void SetFlags(std::uint32_t flags);
  // The game reference (an object laid out as one) whose 3D the node is part of; null for none.
  void SetReference(void* reference);
  // Makes `node` a descendant that the search finds by `name`.
  void AddDescendant(const std::string& name, SceneObject& node);
  // The node's children as the game lists them (null entries included).
  void SetChildren(const std::vector<void*>& nodes);
  // How often the search ran on this node.
  int Searches() const { return searches; }

 private:
  static void* FindByName(void* self, const char* const* name);

  ObjectBytes<0x180> object{};  // first: the game's pointer to the node is this object's address
  std::vector<std::pair<const char*, SceneObject*>> descendants;  // by the name's interned text
  std::vector<void*> children;
  int searches = 0;
};

}  // namespace sim
