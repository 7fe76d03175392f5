#pragma once
// An object placed in the game world (actors are references too). Only the fields the plugin reads
// are laid out; the plugin never creates or copies one, it only looks at the game's.

#include <cstddef>
#include <cstdint>

#include "game/game_counted_object.h"
#include "game/game_point3.h"

struct GameReference {
  std::uint8_t unknown00[0x20];
  GameCountedObject counted;
  std::uint8_t unknown30[0x48 - 0x30];
  GamePoint3 rotation;  // Euler angles about x, y and z, radians
};
static_assert(offsetof(GameReference, counted) == 0x20);
static_assert(offsetof(GameReference, rotation) == 0x48);
