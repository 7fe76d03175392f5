#pragma once
// The game's player camera singleton: its camera states, the current one, and its scene-graph root.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"

struct GameCameraRoot;

struct GamePlayerCamera {
  static constexpr std::size_t kStateCount = 13;

  std::uint8_t unknown00[0x20];
  GameCameraRoot* cameraRoot;
  TESCameraState* currentState;
  std::uint8_t unknown30[0xB8 - 0x30];
  TESCameraState* cameraStates[kStateCount];

  // Null until the game has made it.
  static GamePlayerCamera* Get();
};
static_assert(offsetof(GamePlayerCamera, cameraRoot) == 0x20);
static_assert(offsetof(GamePlayerCamera, currentState) == 0x28);
static_assert(offsetof(GamePlayerCamera, cameraStates) == 0xB8);
