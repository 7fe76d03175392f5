#pragma once
// The game's player-controls singleton: its input handlers.

#include <cstddef>
#include <cstdint>

#include "offsets/kit_offset.h"

struct GameTogglePOVHandler;

struct GamePlayerControls {
  std::uint8_t unknown000[0x1D0];
  GameTogglePOVHandler* togglePOVHandler;

  // The game's variable holding the singleton.
  static constexpr Offsets::KitOffset kSingletonOffset{0x2EC5BD8, 514706};
  // Null until the game has made it.
  static GamePlayerControls* Get();
};
static_assert(offsetof(GamePlayerControls, togglePOVHandler) == 0x1D0);
