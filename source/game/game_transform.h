#pragma once
// A scene object's placement as the game keeps it: rotation, position and uniform scale, 52 bytes.

#include <cstddef>

#include "game/game_matrix3.h"
#include "game/game_point3.h"

struct GameTransform {
  GameMatrix3 rotation;
  GamePoint3 position;
  float scale;
};
static_assert(offsetof(GameTransform, position) == 36);
static_assert(sizeof(GameTransform) == 52);
