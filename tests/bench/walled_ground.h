#pragma once
// The benchmarks' world: flat ground, walled in 3000 units from the player on every side, so that
// every ray ends on something.

#include "sim/game_physics.h"

namespace bench {

inline void AddWalledGround(sim::GamePhysics& physics) {
  physics.AddPlane({0, 0, 0}, {0, 0, 1});
  physics.AddBox({-3000, 2900, 0}, {3000, 3000, 600});
  physics.AddBox({-3000, -3000, 0}, {3000, -2900, 600});
  physics.AddBox({2900, -3000, 0}, {3000, 3000, 600});
  physics.AddBox({-3000, -3000, 0}, {-2900, 3000, 600});
}

}  // namespace bench
