#pragma once
// A cell's physics world: the plugin only asks it what a ray meets, through its pick query.

#include <cstddef>

struct GamePhysicsWorld {
  // Virtual operation: (world, pick request) -> bool. It reports every hit along the request's ray to
  // the collector the request names, through the collector's table (slot 0, the hit).
  static constexpr std::size_t kPickSlot = 51;

  void* table;
};
