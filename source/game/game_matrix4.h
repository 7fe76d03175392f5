#pragma once
// The game's 4×4 matrix: four rows of four floats, entry[row][column].

struct GameMatrix4 {
  float entry[4][4];
};
static_assert(sizeof(GameMatrix4) == 64);
