#pragma once
// The game's camera state between two others: the state it comes from and the state it goes to.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"

struct GameTransitionState {
  TESCameraState state;
  std::uint8_t unknown10[0x28 - sizeof(TESCameraState)];
  TESCameraState* fromState;
  TESCameraState* toState;

  static const GameTransitionState* From(const TESCameraState* state) {
    return reinterpret_cast<const GameTransitionState*>(state);
  }
};
static_assert(offsetof(GameTransitionState, fromState) == 0x28);
static_assert(offsetof(GameTransitionState, toState) == 0x30);
