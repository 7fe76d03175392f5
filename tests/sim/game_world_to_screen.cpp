/*
 * Projects a world point into a screen rectangle and keeps the arguments of the latest call made
 * through the routine's address. Calling Project directly computes the same result but records
 * nothing.
 */
#include "sim/game_world_to_screen.h"

#include <algorithm>

namespace sim {

namespace {

float matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
GameWorldToScreen::Call lastCall{};

bool Recorded(const float (*m)[4], const float* port, const float* point, float* x, float* y, float* z,
              float tolerance) {
  lastCall = {m, {}, port[0], port[1], port[2], port[3], {point[0], point[1], point[2]}, tolerance};
  // The values are copied because the caller may change its matrix later. Recording comes before
  // projecting, so refused points are recorded too.
  std::copy(&m[0][0], &m[0][0] + 16, &lastCall.matrixValues[0][0]);
  return GameWorldToScreen::Project(m, port, point, x, y, z, tolerance);
}

}  // namespace

bool GameWorldToScreen::Project(const float (*m)[4], const float* port, const float* point, float* x, float* y,
                                float* z, float tolerance) {
  float clip[4];
  for (int row = 0; row < 4; ++row)
    clip[row] = m[row][0] * point[0] + m[row][1] * point[1] + m[row][2] * point[2] + m[row][3];
  if (clip[3] <= tolerance) return false;
  // With left 0, right 800, top 600 and bottom 0, a clip point (1, -2, 1, 2) gives x 600 and y 0.
  const float left = port[0], right = port[1], top = port[2], bottom = port[3];
  *x = left + (clip[0] / clip[3] + 1.0f) * 0.5f * (right - left);
  *y = bottom + (clip[1] / clip[3] + 1.0f) * 0.5f * (top - bottom);
  *z = clip[2] / clip[3];
  return true;
}

float (&GameWorldToScreen::Matrix())[4][4] { return matrix; }

void* GameWorldToScreen::RoutineFunction() { return reinterpret_cast<void*>(&Recorded); }

const GameWorldToScreen::Call& GameWorldToScreen::LastCall() { return lastCall; }

}  // namespace sim
