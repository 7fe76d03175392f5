#pragma once
// The game's player-controls singleton: its input handlers.

#include <cstddef>
#include <cstdint>

struct GameTogglePOVHandler;

struct GamePlayerControls {
  std::uint8_t unknown000[0x1D0];
  GameTogglePOVHandler* togglePOVHandler;

  static GamePlayerControls* Get();
};
static_assert(offsetof(GamePlayerControls, togglePOVHandler) == 0x1D0);
