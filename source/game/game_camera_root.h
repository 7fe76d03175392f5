#pragma once
// The root of the player camera's scene graph: a scene node whose children hold the game's camera
// object among others.

#include <cstddef>
#include <cstdint>

#include "game/game_scene_object.h"

struct GameCameraRoot {
  GameSceneObject object;
  std::uint8_t unknown100[0x118 - sizeof(GameSceneObject)];
  GameSceneObject** children;  // null entries possible
  std::uint8_t unknown120[0x124 - 0x120];
  std::uint16_t childCount;
};
static_assert(offsetof(GameCameraRoot, children) == 0x118);
static_assert(offsetof(GameCameraRoot, childCount) == 0x124);
