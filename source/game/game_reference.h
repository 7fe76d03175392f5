#pragma once
// An object placed in the game world (actors are references too). Only the fields the plugin reads
// are laid out; the plugin never creates or copies one, it only looks at the game's.

#include <cstddef>
#include <cstdint>

#include "game/game_counted_object.h"
#include "game/game_point3.h"

struct GameLoadedData;

struct GameReference {
  std::uint8_t unknown00[0x20];
  GameCountedObject counted;
  std::uint8_t unknown30[0x48 - 0x30];
  GamePoint3 rotation;  // Euler angles about x, y and z, radians
  GamePoint3 position;
  std::uint8_t unknown60[0x68 - 0x60];
  GameLoadedData* loadedData;  // null while the reference's 3D is not loaded
};
static_assert(offsetof(GameReference, counted) == 0x20);
static_assert(offsetof(GameReference, rotation) == 0x48);
static_assert(offsetof(GameReference, position) == 0x54);
static_assert(offsetof(GameReference, loadedData) == 0x68);

inline GameCountedObject& CountOf(GameReference& reference) { return reference.counted; }
