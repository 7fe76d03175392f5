// The plugin's names in a game whose address database lacks the game's string constructor: the game
// compares names by the pointer its own constructor hands out, so the plugin makes no copies of its
// own that the game would never match; its handles stay empty, and the log says why, once.
#include <gtest/gtest.h>

#include <string>

#include "sim/simulated_game.h"

namespace {

constexpr std::uint32_t kPostLoadGame = 3;

const std::string kMissingConstructor =
    "The game's string constructor is missing from the address database: names that the plugin makes stay "
    "empty.\n";

TEST(GameStringsThroughThePlugin, WithoutTheGamesConstructorTheLogSaysOnceThatNamesStayEmpty) {
  sim::SimulatedGame game;
  game.gameThings.erase(sim::kInternedStringConstructorId);
  ASSERT_TRUE(game.StartPlugin()) << "the load names the followed bones";
  game.host.Send(kPostLoadGame);  // the camera names the bones it follows
  EXPECT_EQ(game.Log(), "Tavrune plugin query begin\n" + kMissingConstructor + "Tavrune loaded!\n");

  const int before = sim::GameRenderer::ShutdownRuns();
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), before + 1) << "the plugin keeps working";
}

}  // namespace
