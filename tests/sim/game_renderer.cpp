/*
 * Supplies a shutdown function whose entry can be patched, and the renderer data and field of view
 * as process-wide variables. A GameRenderer saves the function's first 32 bytes when built and
 * writes them back when destroyed, so it must be built before a detour is placed.
 */
#include "sim/game_renderer.h"

#include <cstring>

#include "sim/game_object.h"

#include "sim/system.h"

namespace sim {

namespace {

// Not reset by a new GameRenderer, so a test has to compare counts from before and after. Being
// volatile, the loads and stores stay in the function's code.
volatile int shutdownRuns = 0;
volatile int releasedTargets = 0;

constexpr std::size_t kSwapChain = 0x18;
ObjectBytes<0x20> rendererData;
const void* rendererDataVariable = nullptr;
float fieldOfView = 0.0f;

// The shape of compiled game code: a few loads and stores of globals before it returns, long enough
// for a detour to patch its entry.
[[gnu::noinline]] void RenderShutdown() {
  releasedTargets = releasedTargets + 3;
  shutdownRuns = shutdownRuns + 1;
  releasedTargets = releasedTargets - 3;
}

}  // namespace

GameRenderer::GameRenderer() {
  std::memcpy(originalEntry.data(), ShutdownFunction(), originalEntry.size());
  rendererData = {};
  rendererDataVariable = &rendererData;
  fieldOfView = kNinetyDegreeFov;
}

GameRenderer::~GameRenderer() { WriteCode(ShutdownFunction(), originalEntry.data(), originalEntry.size()); }

void GameRenderer::Shutdown() { RenderShutdown(); }

void* GameRenderer::ShutdownFunction() { return reinterpret_cast<void*>(&RenderShutdown); }

int GameRenderer::ShutdownRuns() { return shutdownRuns; }

// Gives the variable's address, so a reader dereferences once to reach the renderer data.
void* GameRenderer::RendererDataVariable() { return &rendererDataVariable; }

void* GameRenderer::RendererData() { return &rendererData; }

void GameRenderer::SetSwapChain(void* swapChain) { FieldAt<void*>(&rendererData, kSwapChain) = swapChain; }

void GameRenderer::PointRendererDataAt(const void* address) { rendererDataVariable = address; }

float* GameRenderer::FieldOfView() { return &fieldOfView; }

bool GameRenderer::ShutdownEntryRewritten() const {
  return std::memcmp(originalEntry.data(), ShutdownFunction(), originalEntry.size()) != 0;
}

}  // namespace sim
