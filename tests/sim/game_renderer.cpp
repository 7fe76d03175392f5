#include "sim/game_renderer.h"

#include <cstring>

#include "sim/system.h"

namespace sim {

namespace {

volatile int shutdownRuns = 0;
volatile int releasedTargets = 0;

// The shape of compiled game code: a few loads and stores of globals before it returns, long enough
// for a detour to patch its entry.
[[gnu::noinline]] void RenderShutdown() {
  releasedTargets = releasedTargets + 3;
  shutdownRuns = shutdownRuns + 1;
  releasedTargets = releasedTargets - 3;
}

}  // namespace

GameRenderer::GameRenderer() { std::memcpy(originalEntry.data(), ShutdownFunction(), originalEntry.size()); }

GameRenderer::~GameRenderer() { WriteCode(ShutdownFunction(), originalEntry.data(), originalEntry.size()); }

void GameRenderer::Shutdown() { RenderShutdown(); }

void* GameRenderer::ShutdownFunction() { return reinterpret_cast<void*>(&RenderShutdown); }

int GameRenderer::ShutdownRuns() { return shutdownRuns; }

bool GameRenderer::ShutdownEntryRewritten() const {
  return std::memcmp(originalEntry.data(), ShutdownFunction(), originalEntry.size()) != 0;
}

}  // namespace sim
