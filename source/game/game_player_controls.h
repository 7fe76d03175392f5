#pragma once
// The game's player-controls singleton: the handles of the actors the player controls, and its input
// handlers.

#include <cstddef>
#include <cstdint>

#include "offsets/kit_offset.h"

struct GameTogglePOVHandler;

struct GamePlayerControls {
  std::uint8_t unknown000[0x150];
  std::uint32_t* controlledHandles;  // the last names the actor under control; null possible
  std::uint8_t unknown158[0x160 - 0x158];
  std::uint32_t controlledHandleCount;
  std::uint8_t unknown164[0x1D0 - 0x164];
  GameTogglePOVHandler* togglePOVHandler;

  // The game's variable holding the singleton.
  static constexpr Offsets::KitOffset kSingletonOffset{0x2EC5BD8, 514706};
  // Null until the game has made it.
  static GamePlayerControls* Get();
};
static_assert(offsetof(GamePlayerControls, controlledHandles) == 0x150);
static_assert(offsetof(GamePlayerControls, controlledHandleCount) == 0x160);
static_assert(offsetof(GamePlayerControls, togglePOVHandler) == 0x1D0);
