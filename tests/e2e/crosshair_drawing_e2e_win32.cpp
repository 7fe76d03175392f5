// The world crosshair through the built plugin on the game's real swap chain: with rendering up
// before the camera is made, each game frame's aim is drawn over the game's frame at the next Present,
// the dot in its blended grey in place of the hidden HUD crosshair; with the world crosshair off,
// nothing is drawn. A frame whose projection is not finite draws nothing and hands the device nothing
// that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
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

// The dot without the depth test, its disc about 11 pixels across its radius, with the world crosshair
// on or off.
std::string DotSettings(bool on) {
  return std::string(R"("worldCrosshairType": 2, "worldCrosshairDepthTest": false, "enableCrosshairSizeManip": true,
                       "crosshairMinDistSize": 3489.0, "crosshairMaxDistSize": 3489.0, "useWorldCrosshair": )") +
         (on ? "true" : "false");
}

struct DrawnPixels {
  int disc = 0;
  int drawn = 0;
};

DrawnPixels Count(const sim::Image& image) {
  DrawnPixels count;
  for (const sim::Pixel& pixel : image.pixels) {
    count.disc += Near(pixel, kDisc) ? 1 : 0;
    count.drawn += pixel != kClear ? 1 : 0;
  }
  return count;
}

class OnTheGamesSwapChain : public CrosshairThroughThePlugin {
 protected:
  OnTheGamesSwapChain() {
    direct3d.AnswerPresentWith(std::nullopt);
    game.renderer.SetSwapChain(direct3d.SwapChain());
  }

  sim::GameDirect3D& direct3d = sim::GameDirect3D::Shared();
};

class CrosshairDrawnThroughThePlugin : public OnTheGamesSwapChain, public testing::WithParamInterface<bool> {};

// The wall is far behind the game's own depth: the crosshair is drawn over it.
TEST_P(CrosshairDrawnThroughThePlugin, TheDotOverTheGamesFrameOnlyWithTheWorldCrosshairOn) {
  const bool on = GetParam();
  Start(DotSettings(on), true);
  DrawSpell(true);
  for (int frame = 0; frame < 2; ++frame) {
    game.camera.RunFrame();
    direct3d.Frame(true);
  }
  const sim::Image& image = direct3d.CapturedFrame();
  const auto [disc, drawn] = Count(image);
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

// What the frame's constants at register b1 hold after a frame: nothing bound, or finite numbers.
testing::AssertionResult FrameConstantsFinite(const sim::GameDirect3D& direct3d) {
  sim::ComPtr<ID3D11Buffer> bound;
  direct3d.Context()->VSGetConstantBuffers(1, 1, bound.GetAddressOf());
  if (!bound) return testing::AssertionSuccess();
  const std::vector<std::uint8_t> bytes = direct3d.Read(bound.Get());
  for (std::size_t at = 0; at + sizeof(float) <= bytes.size(); at += sizeof(float)) {
    float value = 0.0f;
    std::memcpy(&value, &bytes[at], sizeof value);
    if (!std::isfinite(value)) return testing::AssertionFailure() << "float " << at / sizeof value << " is " << value;
  }
  return testing::AssertionSuccess();
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

struct BrokenProjection {
  const char* name;
  // Before rendering comes up.
  void (*Spoil)(sim::SimulatedGame& game, sim::GameDirect3D& direct3d);
  bool cameraFrames;
  int logLines;
  // Puts right what can come right while the game runs; null where nothing can.
  void (*Mend)(sim::GameDirect3D& direct3d);
};
void PrintTo(const BrokenProjection& broken, std::ostream* out) { *out << broken.name; }

class ProjectionNotFinite : public OnTheGamesSwapChain, public testing::WithParamInterface<BrokenProjection> {
 protected:
  // The shared window as every other test has it: hidden, at its own size.
  ~ProjectionNotFinite() override {
    ::ShowWindow(direct3d.Window(), SW_RESTORE);
    ::ShowWindow(direct3d.Window(), SW_HIDE);
  }
};

TEST_P(ProjectionNotFinite, DrawsNothingHandsTheDeviceNothingNonFiniteAndSaysSoOnce) {
  GetParam().Spoil(game, direct3d);
  Start(DotSettings(true), true);
  DrawSpell(true);
  ID3D11Buffer* const none[] = {nullptr};
  direct3d.Context()->VSSetConstantBuffers(1, 1, none);
  for (int frame = 0; frame < 3; ++frame) {
    if (GetParam().cameraFrames) game.camera.RunFrame();
    direct3d.Frame(true);
    EXPECT_TRUE(FrameConstantsFinite(direct3d)) << "frame " << frame;
    EXPECT_EQ(Count(direct3d.CapturedFrame()).drawn, 0) << "frame " << frame;
  }
  const std::string line = "Tavrune: The view's projection is not finite";
  EXPECT_EQ(Occurrences(game.Log(), line), GetParam().logLines) << game.Log();
  if (GetParam().Mend == nullptr) return;
  GetParam().Mend(direct3d);
  for (int frame = 0; frame < 2; ++frame) {
    game.camera.RunFrame();
    direct3d.Frame(true);
  }
  EXPECT_GT(Count(direct3d.CapturedFrame()).disc, 300) << "the size measured again, drawing resumes";
  EXPECT_EQ(Occurrences(game.Log(), line), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ProjectionNotFinite,
    testing::Values(
        BrokenProjection{"MinimisedWindow",
                         [](sim::SimulatedGame&, sim::GameDirect3D& direct3d) {
                           ::ShowWindow(direct3d.Window(), SW_MINIMIZE);
                           RECT client{};
                           ::GetClientRect(direct3d.Window(), &client);
                           ASSERT_EQ(client.right, 0);
                           ASSERT_EQ(client.bottom, 0);
                         },
                         true, 1, [](sim::GameDirect3D& direct3d) { ::ShowWindow(direct3d.Window(), SW_RESTORE); }},
        BrokenProjection{"FieldOfViewMissing",
                         [](sim::SimulatedGame& game, sim::GameDirect3D&) { game.gameThings.erase(sim::kRenderedFovId); },
                         true, 1, nullptr},
        BrokenProjection{"BeforeTheFirstCameraFrame", [](sim::SimulatedGame&, sim::GameDirect3D&) {}, false, 0,
                         nullptr}),
    [](const testing::TestParamInfo<BrokenProjection>& info) { return std::string(info.param.name); });

}  // namespace
