#pragma once
// An actor's race: its display name.

#include <cstddef>
#include <cstdint>

#include "kit/string_cache.h"

struct GameRace {
  std::uint8_t unknown00[0x28];
  StringCache::Ref name;
};
static_assert(offsetof(GameRace, name) == 0x28);
