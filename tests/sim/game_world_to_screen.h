#pragma once
// The game's projection of a world point into a screen rectangle, and the world-to-camera matrix the
// game keeps for it. The simulated routine applies the matrix's rows to the point, divides by the
// fourth row's result (w), and maps x and y from -1..1 onto the rectangle: x from left to right, y
// from bottom to top. A point with w at or below the tolerance (behind the camera) is not projected:
// the routine answers false and leaves the outputs. It records what it was given.

#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kWorldToScreenId = 69270;
inline constexpr std::uint64_t kWorldToCameraMatrixId = 519579;

class GameWorldToScreen {
 public:
  // The game's matrix: four rows of four floats.
  static float (&Matrix())[4][4];
  static void* RoutineFunction();
  // What the routine does: (matrix, rectangle left, right, top, bottom, point, out x, y, z, tolerance).
  static bool Project(const float (*matrix)[4], const float* port, const float* point, float* x, float* y, float* z,
                      float tolerance);

  struct Call {
    const void* matrix;
    float matrixValues[4][4];
    float left, right, top, bottom;
    float point[3];
    float tolerance;
  };
  static const Call& LastCall();
};

}  // namespace sim
