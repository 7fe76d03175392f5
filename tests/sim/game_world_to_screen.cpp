#include "sim/game_world_to_screen.h"

namespace sim {

namespace {

float matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
GameWorldToScreen::Call lastCall{};

bool Project(const float (*m)[4], const float* port, const float* point, float* x, float* y, float* z,
             float tolerance) {
  lastCall = {m, port[0], port[1], port[2], port[3], {point[0], point[1], point[2]}, tolerance};
  float* out[3] = {x, y, z};
  for (int row = 0; row < 3; ++row) {
    *out[row] = m[row][0] * point[0] + m[row][1] * point[1] + m[row][2] * point[2] + m[row][3];
  }
  return true;
}

}  // namespace

float (&GameWorldToScreen::Matrix())[4][4] { return matrix; }

void* GameWorldToScreen::RoutineFunction() { return reinterpret_cast<void*>(&Project); }

const GameWorldToScreen::Call& GameWorldToScreen::LastCall() { return lastCall; }

}  // namespace sim
