#pragma once
// The game's projection of a world point into a screen rectangle, and the world-to-camera matrix the
// game keeps for it. The simulated routine applies the matrix's first three rows to the point and
// records what it was given.

#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kWorldToScreenId = 69270;
inline constexpr std::uint64_t kWorldToCameraMatrixId = 519579;

class GameWorldToScreen {
 public:
  // The game's matrix: four rows of four floats.
  static float (&Matrix())[4][4];
  static void* RoutineFunction();

  struct Call {
    const void* matrix;
    float left, right, top, bottom;
    float point[3];
    float tolerance;
  };
  static const Call& LastCall();
};

}  // namespace sim
