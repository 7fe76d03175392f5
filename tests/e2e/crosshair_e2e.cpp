// The crosshair through the built plugin in the simulated game: after start-up the camera's frames
// move and size the game's HUD crosshair onto what a drawn spell aims at, through the HUD movie the
// plugin finds by its name, and show it at its own place again once nothing is aimed at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/crosshair_scene.h"
#include "sim/game_hud.h"

namespace {

using sim::GameHUD;
using test::CrosshairThroughThePlugin;

TEST_F(CrosshairThroughThePlugin, TheHUDCrosshairFollowsTheSpellsAimAndComesBackWhenItIsPutAway) {
  Start(R"("enableCrosshairSizeManip": true)");
  DrawSpell(true);
  // The first frames place the camera, and with it the world-to-camera matrix of the projection.
  for (int frame = 0; frame < 3; ++frame) game.camera.RunFrame();
  const std::vector<GameHUD::Call> writes = game.hud.Writes();
  std::vector<GameHUD::Call> sizes;
  for (const GameHUD::Call& call : writes) {
    EXPECT_EQ(call.operation, GameHUD::Operation::Set);
    EXPECT_TRUE(std::isfinite(call.value.number)) << call.path;
    if (call.path == GameHUD::kSizeWidth || call.path == GameHUD::kSizeHeight) sizes.push_back(call);
  }
  // Halfway along the ray's 8000 units: halfway between the sizes 16 and 24, written once.
  EXPECT_EQ(sizes, (std::vector<GameHUD::Call>{GameHUD::Set(GameHUD::kSizeWidth, 20.0),
                                               GameHUD::Set(GameHUD::kSizeHeight, 20.0)}));
  ASSERT_GE(writes.size(), 4u);
  EXPECT_EQ(writes[0].path, GameHUD::kCrosshairX) << "moved onto the hit";
  game.hud.ClearCalls();
  game.camera.RunFrame();
  EXPECT_TRUE(game.hud.Writes().empty()) << "the same aim writes nothing again";
  DrawSpell(false);
  game.camera.RunFrame();
  EXPECT_EQ(game.hud.Writes(), (std::vector<GameHUD::Call>{
                                   GameHUD::Set(GameHUD::kCrosshairX, GameHUD::kGameCrosshairX),
                                   GameHUD::Set(GameHUD::kCrosshairY, GameHUD::kGameCrosshairY),
                                   GameHUD::Set(GameHUD::kSizeWidth, GameHUD::kGameCrosshairWidth),
                                   GameHUD::Set(GameHUD::kSizeHeight, GameHUD::kGameCrosshairHeight),
                               }));
}

TEST_F(CrosshairThroughThePlugin, HiddenOutsideCombatWhenTheSettingsSaySo) {
  Start(R"("hideNonCombatCrosshair": true)");
  game.camera.RunFrame();
  game.camera.RunFrame();
  EXPECT_EQ(game.hud.Writes(), (std::vector<GameHUD::Call>{GameHUD::Invoke(
                                   "call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(false)})}));
}

}  // namespace
