#pragma once
// A spell the actor holds ready in one hand: the three values that decide whether the camera counts it
// as magic in hand.

#include <cstddef>
#include <cstdint>

struct GameSpell {
  std::uint8_t unknown00[0xC8];
  std::uint32_t kind;
  std::uint32_t unknownCC;
  std::uint32_t valueD0;
  std::uint32_t valueD4;
};
static_assert(offsetof(GameSpell, kind) == 0xC8);
static_assert(offsetof(GameSpell, valueD0) == 0xD0);
static_assert(offsetof(GameSpell, valueD4) == 0xD4);
