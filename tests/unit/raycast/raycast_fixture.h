#pragma once
// The simulated game with its physics world, for the ray casts: the player stands in a cell whose
// world holds what each test places, and the player camera has the value the hull cast takes.

#include <cstdint>

#include <glm/vec4.hpp>

#include "sim/game_physics.h"
#include "unit/game_fixture.h"

namespace test {

class RaycastTest : public GameTest {
 protected:
  static glm::vec4 Point(float x, float y, float z, float w = 0.0f) { return {x, y, z, w}; }

  std::uint32_t PlayerCount() const { return game.player.RefCount(); }

  sim::GamePhysics& physics = game.physics;
};

}  // namespace test
