#pragma once
// A node of the game's scene graph: its world position, its flag word, the game reference it belongs
// to, and the search of its subtree for a node by name.

#include <cstddef>
#include <cstdint>

#include "game/game_point3.h"
#include "game/game_virtual.h"
#include "kit/string_cache.h"

struct GameReference;

struct GameSceneObject {
  // Virtual operation: the first node of the subtree, this one included, with the given name.
  static constexpr std::size_t kFindByNameSlot = 42;

  void* table;
  std::uint8_t unknown08[0xA0 - 0x08];
  GamePoint3 worldPosition;
  std::uint8_t unknownAC[0xF4 - 0xAC];
  std::uint32_t flags;
  GameReference* reference;  // the reference whose 3D the node is part of; null possible

  // Null when no node of the subtree has the name.
  GameSceneObject* FindByName(const StringCache::Ref& name) {
    using Find = GameSceneObject* (*)(GameSceneObject*, const StringCache::Ref*);
    return Game::VirtualFunction<Find>(this, kFindByNameSlot)(this, &name);
  }
};
static_assert(offsetof(GameSceneObject, worldPosition) == 0xA0);
static_assert(offsetof(GameSceneObject, worldPosition.z) == 0xA8);
static_assert(offsetof(GameSceneObject, flags) == 0xF4);
static_assert(offsetof(GameSceneObject, reference) == 0xF8);
