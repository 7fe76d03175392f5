// The host's messages after start-up, and render shutdown, as the game and the host deliver them.
#include <gtest/gtest.h>

#include "e2e/rendering_warning.h"
#include "sim/dialog_watcher.h"
#include "sim/simulated_game.h"

namespace {

// Starts the plugin in a fresh simulated game for each test, sends it host messages by number and
// reads the effect from dialogs, the log, the renderer's shutdown count or the module's mapping.
// Type 2 triggers the single rendering attempt, 3 and 7 stand for a game loaded or started, and
// other types must leave no trace.
constexpr std::uint32_t kPreLoadGame = 2;
constexpr std::uint32_t kPostLoadGame = 3;
constexpr std::uint32_t kNewGame = 7;

using test::kDirectXWarning;

class HostMessages : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.StartPlugin()); }

  sim::SimulatedGame game;
};

// Without a Direct3D device in the process the Present hook cannot come up.
TEST_F(HostMessages, FirstSaveAboutToLoadTriesRenderingOnceAndWarnsOnce) {
  sim::DialogWatcher watcher;
  game.host.Send(kPreLoadGame);
  game.host.Send(kPreLoadGame);
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{kDirectXWarning});
}

TEST_F(HostMessages, OtherMessageTypesChangeNothing) {
  sim::DialogWatcher watcher;
  const std::string logBefore = game.Log();
  // Leaves out 2, 3 and 7, which have tests of their own; 0xFFFFFFFF covers the top of the
  // unsigned range.
  for (std::uint32_t type : {0u, 1u, 4u, 5u, 6u, 8u, 9u, 0xFFFFFFFFu}) game.host.Send(type);
  EXPECT_TRUE(watcher.Texts().empty());
  EXPECT_EQ(game.Log(), logBefore);
  // Shows that none of the types above used up the one attempt: the warning appears only now.
  game.host.Send(kPreLoadGame);
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{kDirectXWarning}) << "rendering was still untried";
}

TEST_F(HostMessages, GameLoadedOrStartedRepeatedlyKeepsThePluginWorking) {
  for (std::uint32_t type : {kPostLoadGame, kNewGame, kPostLoadGame, kNewGame}) game.host.Send(type);
  // The count belongs to no game object, so only its growth is compared, never its absolute value.
  const int before = sim::GameRenderer::ShutdownRuns();
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), before + 1);
}

TEST_F(HostMessages, RenderShutdownBeforeAnyGameRunsTheGamesCode) {
  const int before = sim::GameRenderer::ShutdownRuns();
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), before + 1);
  // A game loaded after a shutdown must not block the next one, hence two runs above the same
  // starting count.
  game.host.Send(kPostLoadGame);
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), before + 2);
}

TEST_F(HostMessages, UnloadAfterAGameLeavesTheProcessWorking) {
  game.host.Send(kPostLoadGame);
  game.UnloadPlugin();
  EXPECT_FALSE(game.PluginStillMapped());
}

}  // namespace
