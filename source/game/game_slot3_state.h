#pragma once
// The game's camera state in slot 3: the position it starts from, and the game's routine that gives it
// a rotation.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"
#include "game/game_point3.h"
#include "offsets/address_database.h"

struct GameSlot3State {
  TESCameraState state;
  std::uint8_t unknown10[0x30 - sizeof(TESCameraState)];
  GamePoint3 position;

  // The routine (state, quaternion w, x, y, z) placing the state with a rotation.
  static constexpr std::uint64_t kSetRotationId = 49816;

  static GameSlot3State* From(TESCameraState* state) { return reinterpret_cast<GameSlot3State*>(state); }
};
static_assert(offsetof(GameSlot3State, position) == 0x30);

namespace Game {

// False when the database lacks the routine.
inline bool SetSlot3Rotation(GameSlot3State* state, const float* quaternion) {
  using Routine = void (*)(GameSlot3State * state, const float* quaternion);
  static const Routine routine = Offsets::AddressOfId<Routine>(GameSlot3State::kSetRotationId);
  if (routine == nullptr) return false;
  routine(state, quaternion);
  return true;
}

}  // namespace Game
