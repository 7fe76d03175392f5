// The device-free work of the Present hook's callbacks each frame: the state caches' look-ups of the
// crosshair's states and the frame's view and projection. Both run every frame, so they must cost a
// small part of a frame and allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation/allocation_counter.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"
#include "render/state_cache.h"
#include "render/view_projection.h"
#include "sim/simulated_game.h"

namespace {

template <class Map, class Key>
void* Lookup(Map& states, const Key& key) {
  const auto found = states.find(key);
  return found == states.end() ? nullptr : found->second.Get();
}

// The keys the crosshair's drawing looks up each frame: the manager's depth test and blend, the 3D
// crosshair's rasterizer state and its depth test.
const Render::DSStateKey kDepthTested{true, true, D3D11_COMPARISON_LESS_EQUAL};
const Render::DSStateKey kDepthOff{false, false, D3D11_COMPARISON_NEVER};
Render::BlendStateKey CrosshairBlend() {
  return Render::MakeBlendStateKey(true, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_ALPHA,
                                   D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, false);
}
Render::RasterStateKey CrosshairRaster() {
  return Render::MakeRasterStateKey(D3D11_FILL_SOLID, D3D11_CULL_NONE, true, -25000, 0.0f, 0.0f, true, false, false,
                                    false);
}

void Frame(Render::StateCache& cache) {
  benchmark::DoNotOptimize(Lookup(cache.depthStates, kDepthTested));
  benchmark::DoNotOptimize(Lookup(cache.blendStates, CrosshairBlend()));
  benchmark::DoNotOptimize(Lookup(cache.rasterStates, CrosshairRaster()));
  benchmark::DoNotOptimize(Lookup(cache.depthStates, kDepthOff));
}

void StateCacheLookups(benchmark::State& state) {
  Render::StateCache cache;
  cache.depthStates.emplace(kDepthTested, Render::DSState());
  cache.depthStates.emplace(kDepthOff, Render::DSState());
  cache.blendStates.emplace(CrosshairBlend(), Render::BlendState());
  cache.rasterStates.emplace(CrosshairRaster(), Render::RasterState());
  Frame(cache);
  const std::int64_t allocationsBefore = allocation::Allocations();
  for (auto _ : state) Frame(cache);
  const std::int64_t allocations = allocation::Allocations() - allocationsBefore;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a frame allocated");
}
BENCHMARK(StateCacheLookups);

void FrameMatrices(benchmark::State& state) {
  sim::SimulatedGame game;
  game.WriteDatabase();
  Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
  const glm::vec2 savedWindowSize = Render::GetContext().windowSize;
  Render::GetContext().windowSize = {1920.0f, 1080.0f};
  GameFrustum frustum{};
  frustum.nearPlane = 15.0f;
  frustum.farPlane = 353840.0f;
  const glm::vec3 position{1234.5f, -6789.0f, 321.0f};
  const glm::vec2 rotation{0.3f, 2.1f};
  const std::int64_t allocationsBefore = allocation::Allocations();
  for (auto _ : state)
    benchmark::DoNotOptimize(Render::GetProjViewMatrix(position, rotation, frustum));
  const std::int64_t allocations = allocation::Allocations() - allocationsBefore;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a frame allocated");
  Render::GetContext().windowSize = savedWindowSize;
  Offsets::GetDatabase().Reset();
}
BENCHMARK(FrameMatrices);

}  // namespace
