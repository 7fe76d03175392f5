#pragma once
// The player character: a game reference with the sink through which it hears of menus.

#include <cstddef>
#include <cstdint>

#include "game/game_reference.h"

struct GameMenuEventSink;

struct GamePlayer {
  GameReference reference;
  std::uint8_t unknownAfterReference[0x2B0 - sizeof(GameReference)];
  std::uint8_t menuEventSink[8];  // an object of the game's sink class: its table pointer

  GameMenuEventSink* MenuEventSink() { return reinterpret_cast<GameMenuEventSink*>(menuEventSink); }

  // The current player, read through the game's player-pointer variable; null before a game exists.
  static GamePlayer* Get();
};
static_assert(offsetof(GamePlayer, reference.counted.refCount) == 0x28);
static_assert(offsetof(GamePlayer, menuEventSink) == 0x2B0);
