// The world crosshair through the built plugin on the game's real swap chain: with rendering up
// before the camera is made, each game frame's aim is drawn over the game's frame at the next Present,
// the dot in its blended grey in place of the hidden HUD crosshair; with the world crosshair off,
// nothing is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/crosshair_scene.h"
#include "sim/game_direct3d.h"
#include "sim/game_hud.h"

namespace {

using sim::GameHUD;
using test::CrosshairThroughThePlugin;

// The game's clear colour and the dot's grey (178, alpha 179) over it.
const sim::Pixel kClear{64, 128, 191, 255};
int Over(int grey, int under) { return (grey * 179 + under * (255 - 179) + 127) / 255; }
const sim::Pixel kDisc{static_cast<std::uint8_t>(Over(178, 64)), static_cast<std::uint8_t>(Over(178, 128)),
                       static_cast<std::uint8_t>(Over(178, 191)), 255};

bool Near(const sim::Pixel& a, const sim::Pixel& b) {
  for (std::size_t channel = 0; channel < 4; ++channel)
    if (std::abs(int{a[channel]} - int{b[channel]}) > 2) return false;
  return true;
}

class CrosshairDrawnThroughThePlugin : public CrosshairThroughThePlugin,
                                       public testing::WithParamInterface<bool> {
 protected:
  CrosshairDrawnThroughThePlugin() {
    direct3d.AnswerPresentWith(std::nullopt);
    game.renderer.SetSwapChain(direct3d.SwapChain());
  }

  sim::GameDirect3D& direct3d = sim::GameDirect3D::Shared();
};

// The wall is far behind the game's own depth: the crosshair is drawn over it, without the depth
// test, its disc about 11 pixels across its radius.
TEST_P(CrosshairDrawnThroughThePlugin, TheDotOverTheGamesFrameOnlyWithTheWorldCrosshairOn) {
  const bool on = GetParam();
  Start(std::string(R"("worldCrosshairType": 2, "worldCrosshairDepthTest": false, "enableCrosshairSizeManip": true,
                       "crosshairMinDistSize": 3489.0, "crosshairMaxDistSize": 3489.0, "useWorldCrosshair": )") +
            (on ? "true" : "false"),
        true);
  DrawSpell(true);
  for (int frame = 0; frame < 2; ++frame) {
    game.camera.RunFrame();
    direct3d.Frame(true);
  }
  const sim::Image& image = direct3d.CapturedFrame();
  int disc = 0;
  int drawn = 0;
  for (const sim::Pixel& pixel : image.pixels) {
    disc += Near(pixel, kDisc) ? 1 : 0;
    drawn += pixel != kClear ? 1 : 0;
  }
  if (on) {
    EXPECT_GT(disc, 300) << "the dot's disc";
    EXPECT_LT(drawn, 3500) << "the dot and its ring, nothing more";
    EXPECT_TRUE(Near(image.At(sim::GameDirect3D::kWidth / 2, sim::GameDirect3D::kHeight / 2), kDisc))
        << "straight ahead, in the middle of the frame";
    const std::vector<GameHUD::Call> writes = game.hud.Writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(),
              GameHUD::Invoke("call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(false)}));
  } else {
    EXPECT_EQ(drawn, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, CrosshairDrawnThroughThePlugin, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
