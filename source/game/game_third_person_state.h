#pragma once
// The game's third-person camera state, which the horseback and the other over-the-shoulder states
// extend: its current zoom.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"

struct GameThirdPersonState {
  TESCameraState state;
  std::uint8_t unknown10[0x74 - sizeof(TESCameraState)];
  float currentZoom;  // the game's minimum zoom (fMinCurrentZoom) is the closest

  static const GameThirdPersonState* From(const TESCameraState* state) {
    return reinterpret_cast<const GameThirdPersonState*>(state);
  }
};
static_assert(offsetof(GameThirdPersonState, currentZoom) == 0x74);
