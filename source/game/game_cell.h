#pragma once
// A cell of the game world (an interior, or a patch of an exterior) as far as the plugin reaches it:
// the game's look-up of the physics world its objects collide in.

#include <cstdint>

struct GamePhysicsWorld;

struct GameCell {
  // The routine (cell) -> its physics world, or null while the cell has none.
  static constexpr std::uint64_t kPhysicsWorldId = 18536;
  using PhysicsWorldRoutine = GamePhysicsWorld* (*)(GameCell* cell);
};
