#pragma once
// The bodies of the game's physics: what a ray query reports a hit on. The query names the body of the
// shape it hit; shapes made of parts give a body per part, each pointing at the body it is part of,
// up to the root, the collidable of the whole object, which alone carries the collision layer.

#include <cstddef>
#include <cstdint>

struct GameSceneObject;

struct GameCdBody {
  std::uint8_t unknown00[0x18];
  const GameCdBody* parent;  // null at the root
};
static_assert(offsetof(GameCdBody, parent) == 0x18);
static_assert(sizeof(GameCdBody) == 0x20);

struct GameCollidable {
  static constexpr std::uint32_t kLayerBits = 0x7F;
  // The routine (root collidable) -> the scene object of the thing it is the body of, or null.
  static constexpr std::uint64_t kSceneObjectId = 76160;
  using SceneObjectRoutine = GameSceneObject* (*)(const GameCollidable* collidable);

  GameCdBody body;
  std::uint8_t unknown20[0x2C - sizeof(GameCdBody)];
  std::uint32_t filterInfo;  // its low bits are the collision layer

  std::uint32_t Layer() const { return filterInfo & kLayerBits; }

  // The root of the body's chain; the root's own body is its collidable's start.
  static const GameCollidable* RootOf(const GameCdBody* body) {
    if (body == nullptr) return nullptr;
    while (body->parent != nullptr) body = body->parent;
    return reinterpret_cast<const GameCollidable*>(body);
  }
};
static_assert(offsetof(GameCollidable, filterInfo) == 0x2C);
