// The ray casts against a small simulated world: one pick ray (the crosshair's), a burst of 128 picks
// along an arrow's arc (the arc prediction's worst case in one update) and one hull cast (the camera's
// collision). After the first pick, which makes the collector, no ray may allocate.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <glm/vec4.hpp>

#include "allocation/allocation_counter.h"
#include "bench/walled_ground.h"
#include "offsets/address_database.h"
#include "raycast/raycast.h"
#include "sim/game_physics.h"
#include "sim/simulated_game.h"

namespace {

constexpr int kBurst = 128;

// Ground, four walls around the player, a few things on the ground and two actors.
struct SmallWorld {
  sim::SimulatedGame game;

  SmallWorld() {
    game.WriteDatabase();
    Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    sim::GamePhysics& physics = game.physics;
    bench::AddWalledGround(physics);
    physics.AddObject({400, 900, 0}, {520, 1000, 80});
    physics.AddObject({-700, 1500, 0}, {-600, 1560, 200});
    physics.AddBox({100, 2000, 0}, {400, 2300, 300}).OnLayer(3);  // a layer the pick ignores
    physics.AddActor({-40, 1200, 0}, {40, 1260, 130});
    physics.AddActor({900, 2500, 0}, {960, 2560, 130});
  }
  ~SmallWorld() { Offsets::GetDatabase().Reset(); }
};

const glm::vec4 kEye = {0.0f, -200.0f, 150.0f, 0.0f};

// The point of an arrow's flight after `step` of kBurst steps: up, then down onto the ground ahead.
glm::vec4 ArcPoint(int step) {
  const float t = static_cast<float>(step) / kBurst;
  return {0.0f, -200.0f + 2600.0f * t, 150.0f + 700.0f * t - 1000.0f * t * t, 0.0f};
}

void Report(benchmark::State& state, std::int64_t allocations, std::int64_t rays) {
  state.SetItemsProcessed(rays);
  state.counters["allocations/ray"] = rays > 0 ? static_cast<double>(allocations) / static_cast<double>(rays) : 0.0;
  if (allocations != 0) state.SkipWithError("a ray allocated");
}

void PickRayOne(benchmark::State& state) {
  SmallWorld world;
  const glm::vec4 end = {0.0f, 7800.0f, -500.0f, 0.0f};  // through the first actor
  if (!Raycast::PickRay(kEye, end).hit) {
    state.SkipWithError("the ray misses the simulated world");
    return;
  }
  const std::int64_t before = allocation::Allocations();
  std::int64_t rays = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Raycast::PickRay(kEye, end));
    ++rays;
  }
  Report(state, allocation::Allocations() - before, rays);
}
BENCHMARK(PickRayOne);

void PickRayArcBurst(benchmark::State& state) {
  SmallWorld world;
  Raycast::PickRay(kEye, ArcPoint(1));
  const std::int64_t before = allocation::Allocations();
  std::int64_t rays = 0;
  for (auto _ : state) {
    // Like the arc prediction, but casting every step even after a hit: the full burst each time.
    for (int step = 1; step <= kBurst; ++step) {
      benchmark::DoNotOptimize(Raycast::PickRay(ArcPoint(step - 1), ArcPoint(step)));
    }
    rays += kBurst;
  }
  Report(state, allocation::Allocations() - before, rays);
}
BENCHMARK(PickRayArcBurst);

void CastRayOne(benchmark::State& state) {
  SmallWorld world;
  const glm::vec4 wanted = {60.0f, -3200.0f, 180.0f, 0.0f};  // behind the southern wall
  if (!Raycast::CastRay(kEye, wanted, 15.0f).hit) {
    state.SkipWithError("the hull cast misses the simulated world");
    return;
  }
  const std::int64_t before = allocation::Allocations();
  std::int64_t rays = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Raycast::CastRay(kEye, wanted, 15.0f));
    ++rays;
  }
  Report(state, allocation::Allocations() - before, rays);
}
BENCHMARK(CastRayOne);

}  // namespace
