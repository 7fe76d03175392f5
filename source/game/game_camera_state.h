#pragma once
// One of the game's camera states (first person, third person, horseback ...), owned by the player
// camera and counted by the game.

#include <cstddef>

#include "game/game_counted_object.h"

struct TESCameraState {
  GameCountedObject counted;

  // Virtual operation: the per-frame update (this, next-state holder).
  static constexpr std::size_t kUpdateSlot = 3;
  // Virtual operation (this): what it does inside the game is the game's; the plugin relies on it
  // leaving the state's rotation in its quaternion.
  static constexpr std::size_t kOperation14Slot = 14;
};
static_assert(offsetof(TESCameraState, counted.refCount) == 0x08);

inline GameCountedObject& CountOf(TESCameraState& state) { return state.counted; }

// The game's next-state holder handed to every update: a counted pointer to a state.
struct GameCameraStateHolder {
  TESCameraState* state;
};
