#pragma once
// The player character: a game actor with the sink through which it hears of menus.

#include <cstddef>
#include <cstdint>

#include "game/game_actor.h"

struct GameMenuEventSink;

struct GamePlayer {
  GameActor actor;
  std::uint8_t unknownAfterActor[0x2B0 - sizeof(GameActor)];
  std::uint8_t menuEventSink[8];  // an object of the game's sink class: its table pointer

  GameMenuEventSink* MenuEventSink() { return reinterpret_cast<GameMenuEventSink*>(menuEventSink); }

  // The current player, read through the game's player-pointer variable; null before a game exists.
  static GamePlayer* Get();
};
static_assert(offsetof(GamePlayer, actor.reference.counted.refCount) == 0x28);
static_assert(offsetof(GamePlayer, menuEventSink) == 0x2B0);
