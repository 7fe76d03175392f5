#pragma once
// The game's player camera singleton: its camera states, the current one, its scene-graph root, and
// the value the game's hull cast takes for the camera's collision.

#include <cstddef>
#include <cstdint>

#include "game/game_camera_state.h"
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
  GameCameraRoot* cameraRoot;
  TESCameraState* currentState;
  std::uint8_t unknown30[0xB8 - 0x30];
  TESCameraState* cameraStates[kStateCount];
  void* value120;  // handed first to the game's hull cast (game_hull_cast.h); what it is is the game's

  // Pointer equality: with no current state an empty slot is current too.
  bool IsCurrent(std::size_t slot) const { return currentState == cameraStates[slot]; }

  // The game's variable holding the singleton.
  static constexpr Offsets::KitOffset kSingletonOffset{0x2EC59B8, 514642};
  // Null until the game has made it.
  static GamePlayerCamera* Get();
};
static_assert(offsetof(GamePlayerCamera, cameraRoot) == 0x20);
static_assert(offsetof(GamePlayerCamera, currentState) == 0x28);
static_assert(offsetof(GamePlayerCamera, cameraStates) == 0xB8);
static_assert(offsetof(GamePlayerCamera, value120) == 0x120);
