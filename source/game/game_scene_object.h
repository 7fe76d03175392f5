#pragma once
// A node of the game's scene graph, counted like every shared game object: its local and world
// placement, its flag word, the game reference it belongs to, and the search of its subtree for a node
// by name.

#include <cstddef>
#include <cstdint>

#include "game/game_counted_object.h"
#include "game/game_point3.h"
#include "game/game_transform.h"
#include "game/game_virtual.h"
#include "kit/string_cache.h"

struct GameReference;

struct GameSceneObject {
  // Virtual operation: the first node of the subtree, this one included, with the given name.
  static constexpr std::size_t kFindByNameSlot = 42;

  GameCountedObject counted;  // the table first, as in every game object with virtual operations
  std::uint8_t unknown10[0x6C - 0x10];
  GamePoint3 localPosition;  // relative to the parent
  std::uint8_t unknown78[0x7C - 0x78];
  GameTransform world;
  // A second world placement the game keeps; what it stands for is the game's.
  GameTransform previousWorld;
  std::uint8_t unknownE4[0xF4 - 0xE4];
  std::uint32_t flags;
  GameReference* reference;  // the reference whose 3D the node is part of; null possible

  // Null when no node of the subtree has the name.
  GameSceneObject* FindByName(const StringCache::Ref& name) {
    using Find = GameSceneObject* (*)(GameSceneObject*, const StringCache::Ref*);
    return Game::VirtualFunction<Find>(this, kFindByNameSlot)(this, &name);
  }
};
static_assert(offsetof(GameSceneObject, counted.refCount) == 0x08);
static_assert(offsetof(GameSceneObject, localPosition) == 0x6C);
static_assert(offsetof(GameSceneObject, world.rotation) == 0x7C);
static_assert(offsetof(GameSceneObject, world.position) == 0xA0);
static_assert(offsetof(GameSceneObject, world.position.z) == 0xA8);
static_assert(offsetof(GameSceneObject, previousWorld) == 0xB0);
static_assert(offsetof(GameSceneObject, flags) == 0xF4);
static_assert(offsetof(GameSceneObject, reference) == 0xF8);

inline GameCountedObject& CountOf(GameSceneObject& object) { return object.counted; }
