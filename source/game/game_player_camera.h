#pragma once
// The game's player camera singleton: its camera states, the current one, its scene-graph root, the
// value the game's hull cast takes for the camera's collision, its field of view, and the game's value
// added to that field of view.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"
#include "game/game_point3.h"
#include "offsets/address_database.h"
#include "offsets/kit_offset.h"

struct GameCameraRoot;

struct GamePlayerCamera {
  static constexpr std::size_t kStateCount = 13;
  // The slots of `cameraStates`: by what their states do where the plugin knows it, by number where
  // it does not.
  static constexpr std::size_t kFirstPersonSlot = 0;
  static constexpr std::size_t kSlot1 = 1;
  static constexpr std::size_t kSlot2 = 2;
  static constexpr std::size_t kSlot3 = 3;
  static constexpr std::size_t kSlot4 = 4;
  static constexpr std::size_t kSlot5 = 5;
  static constexpr std::size_t kTransitionSlot = 6;
  static constexpr std::size_t kSlot7 = 7;
  static constexpr std::size_t kSlot8 = 8;
  static constexpr std::size_t kThirdPersonSlot = 9;
  static constexpr std::size_t kHorsebackSlot = 10;
  static constexpr std::size_t kSlot11 = 11;
  static constexpr std::size_t kSlot12 = 12;

  std::uint8_t unknown00[0x20];
  GameCameraRoot* cameraRoot;    // null possible
  TESCameraState* currentState;  // null possible
  std::uint8_t unknown30[0xB8 - 0x30];
  TESCameraState* cameraStates[kStateCount];
  void* value120;  // handed first to the game's hull cast (game_hull_cast.h); what it is is the game's
  std::uint8_t unknown128[0x13C - 0x128];
  float fieldOfView;  // degrees, before the game's extra value
  std::uint8_t unknown140[0x154 - 0x140];
  float yaw154;  // a yaw the plugin sets when a dialogue ends; what the game does with it is its own

  // Pointer equality: with no current state an empty slot is current too.
  bool IsCurrent(std::size_t slot) const { return currentState == cameraStates[slot]; }

  // The game's variable holding the singleton.
  static constexpr Offsets::KitOffset kSingletonOffset{0x2EC59B8, 514642};
  // The game's float added to `fieldOfView` (degrees).
  static constexpr std::uint64_t kExtraFieldOfViewId = 527997;
  // The game's function that yields the camera's offset vector (GameCameraOffsetRoutine).
  static constexpr std::uint64_t kCameraOffsetId = 49866;
  // Null until the game has made it.
  static GamePlayerCamera* Get();
};
static_assert(offsetof(GamePlayerCamera, cameraRoot) == 0x20);
static_assert(offsetof(GamePlayerCamera, currentState) == 0x28);
static_assert(offsetof(GamePlayerCamera, cameraStates) == 0xB8);
static_assert(offsetof(GamePlayerCamera, value120) == 0x120);
static_assert(offsetof(GamePlayerCamera, fieldOfView) == 0x13C);
static_assert(offsetof(GamePlayerCamera, yaw154) == 0x154);

// (camera, out: three floats, flag) -> nothing. What the flag and the vector mean to the game is its own.
using GameCameraOffsetRoutine = void (*)(GamePlayerCamera* camera, GamePoint3* out, bool flag);

namespace Game {

// Null when the database lacks it.
inline float* ExtraFieldOfView() {
  static float* const value = Offsets::AddressOfId<float*>(GamePlayerCamera::kExtraFieldOfViewId);
  return value;
}

}  // namespace Game
