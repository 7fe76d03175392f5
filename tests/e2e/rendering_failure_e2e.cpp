// The first "about to load a save" message in a game whose swap chain the plugin cannot read: the
// error line, the warning box, and the game's Present left alone. Without Direct3D (the Linux build)
// every game is such a game.
#include <gtest/gtest.h>

#include "e2e/rendering_warning.h"
#include "sim/dialog_watcher.h"
#include "sim/simulated_game.h"
#include "sim/system.h"

namespace {

constexpr std::uint32_t kPreLoadGame = 2;

const std::string kAcquireFailure =
    "Tavrune: Failed to hook IDXGISwapChain::Present and aquire device context, drawing is disabled.\n";
using test::kDirectXWarning;

struct UnreadableRenderer {
  const char* name;
  void (*Spoil)(sim::SimulatedGame& game);
};
void PrintTo(const UnreadableRenderer& renderer, std::ostream* out) { *out << renderer.name; }

class RenderingFailure : public testing::TestWithParam<UnreadableRenderer> {
 protected:
  sim::SimulatedGame game;
};

TEST_P(RenderingFailure, LogsTheFailureAndWarnsOnce) {
  GetParam().Spoil(game);
  ASSERT_TRUE(game.StartPlugin());
  const std::string logBefore = game.Log();
  sim::DialogWatcher watcher;
  game.host.Send(kPreLoadGame);
  game.host.Send(kPreLoadGame);
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{kDirectXWarning});
  EXPECT_EQ(game.Log(), logBefore + kAcquireFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, RenderingFailure,
    testing::Values(
        UnreadableRenderer{"WithoutSwapChain", [](sim::SimulatedGame&) {}},
        UnreadableRenderer{"IdMissing",
                           [](sim::SimulatedGame& game) { game.gameThings.erase(sim::kRendererDataId); }},
        UnreadableRenderer{"OnAnUnmappedPage",
                           [](sim::SimulatedGame& game) { game.renderer.PointRendererDataAt(sim::UnreadablePage()); }},
        UnreadableRenderer{"NullPointer",
                           [](sim::SimulatedGame& game) { game.renderer.PointRendererDataAt(nullptr); }}),
    [](const testing::TestParamInfo<UnreadableRenderer>& info) { return std::string(info.param.name); });

}  // namespace
