#pragma once
// The game's 3×3 rotation: three rows of three floats, entry[row][column].

struct GameMatrix3 {
  float entry[3][3];
};
static_assert(sizeof(GameMatrix3) == 36);
