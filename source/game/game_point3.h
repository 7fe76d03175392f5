#pragma once
// A point, or three Euler angles, as the game passes them: three packed floats.

struct GamePoint3 {
  float x;
  float y;
  float z;
};
static_assert(sizeof(GamePoint3) == 12);
