#pragma once
// The player character: a game actor with the sink through which it hears of menus.

#include <cstddef>
#include <cstdint>

#include "game/game_actor.h"
#include "offsets/kit_offset.h"

struct GameMenuEventSink;

struct GamePlayer {
  GameActor actor;
  std::uint8_t unknownAfterActor[0x2B0 - sizeof(GameActor)];
  std::uint8_t menuEventSink[8];  // an object of the game's sink class: its table pointer

  GameMenuEventSink* MenuEventSink() { return reinterpret_cast<GameMenuEventSink*>(menuEventSink); }

  // The game's variable holding the player pointer.
  static constexpr Offsets::KitOffset kSingletonOffset{0x2F26EF8, 517014};
  // The current player, read through that variable; null before a game exists.
  static GamePlayer* Get();
};
static_assert(offsetof(GamePlayer, actor.reference.counted.refCount) == 0x28);
static_assert(offsetof(GamePlayer, menuEventSink) == 0x2B0);
