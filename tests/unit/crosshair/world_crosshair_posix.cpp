// The world crosshair and the arc's lines through the camera's frame, handed to the Present side of a
// manager made with a rendering context. Without Direct3D that side keeps what it takes and draws
// nothing, which is what these tests read; the drawing itself is tested on Windows.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "render/d3d_context.h"
#include "unit/crosshair/crosshair_fixture.h"
#include "unit/crosshair/placed_crosshair.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameHUD;

class WorldCrosshair : public test::CrosshairFrameTest {
 protected:
  WorldCrosshair() {
    controller.crosshairManager = std::make_unique<Crosshair::Manager>(&context);
    game.hud.ClearCalls();
    Config::gameConfig.f3PArrowTiltUpAngle = 0.0f;  // the bow's ray runs along the aim
    Settings().useWorldCrosshair = true;
    bow.SetLaunchValue(0.0f);
  }

  Crosshair::Manager& Manager() { return *controller.crosshairManager; }
  // A Present: what the manager's drawing side took.
  const Crosshair::CrosshairFrame& Present() {
    GameFrustum frustum{};
    Manager().Render(context, {0.0f, -300.0f, 150.0f}, {0.0f, 0.0f}, frustum);
    return Manager().DrawnFrame();
  }

  Render::_D3DContext context;
};

TEST_F(WorldCrosshair, AtTheHitTurnedToTheCameraInPlaceOfTheHUDCrosshair) {
  Manager().SetCrosshairType(Config::CrosshairType::Skyrim);
  WallAt(2000.0f);
  DrawSpell();
  Frame();
  EXPECT_EQ(game.hud.Writes(), Hidden());
  const Crosshair::CrosshairFrame& drawn = Present();
  EXPECT_TRUE(drawn.drawWorldCrosshair);
  EXPECT_FALSE(drawn.hitCharacter);
  EXPECT_PRED_FORMAT3(VectorNear, drawn.position, kHand + glm::vec3(0.0f, 2000.0f, 0.0f), 1e-3f);
  EXPECT_EQ(drawn.rotation, glm::vec3(1.5707964f, -0.0f, 0.0f));
  EXPECT_FALSE(Present().drawWorldCrosshair) << "drawn once per update";
}

// Wherever the player looks, the model's face (its +z) turns back along the aimed ray, towards the
// camera: a sign lost from the pitch or from the yaw turns it away.
TEST_F(WorldCrosshair, FacesBackAlongTheAimWhereverThePlayerLooks) {
  Manager().SetCrosshairType(Config::CrosshairType::Skyrim);
  WallAt(2000.0f);
  DrawSpell();
  for (const glm::vec2 aim : {glm::vec2(0.3f, 0.5f), glm::vec2(-0.2f, -0.4f)}) {
    game.physics.ClearPickRays();
    Manager().Update(PlayerObject(), PlayerCamera(), aim, glm::mat4(1.0f));
    ASSERT_EQ(game.physics.PickRays().size(), 1u);
    const glm::vec3 aimed = glm::normalize(glm::vec3(game.physics.PickRays()[0].ray));
    const Crosshair::CrosshairFrame& drawn = Present();
    ASSERT_TRUE(drawn.drawWorldCrosshair);
    test::PlacedCrosshair crosshair;
    crosshair.SetRotation(drawn.rotation);
    crosshair.UpdateTransform();
    EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(crosshair.GetTransform() * glm::vec4(0, 0, 1, 0)), -aimed, 1e-5f)
        << "pitch " << aim.x << ", yaw " << aim.y;
  }
}

struct NearCase {
  const char* name;
  bool bow;
  float distance;
  bool drawn;
};
void PrintTo(const NearCase& c, std::ostream* out) { *out << c.name; }

class WorldCrosshairNear : public WorldCrosshair, public testing::WithParamInterface<NearCase> {};

// An aimed bow at 15 units or closer shows no crosshair at all that frame; a spell has no such rule.
TEST_P(WorldCrosshairNear, IsDrawnOnlyBeyond15UnitsOfAnAimedBow) {
  const NearCase& c = GetParam();
  Manager().SetCrosshairType(Config::CrosshairType::Dot);
  // The hit reported at the distance over the ray's 8000 units, so that 15 is 15 exactly.
  WallAt(c.distance).ReportingFraction(c.distance / 8000.0f);
  if (c.bow)
    AimBowWithArrows(bow);
  else
    DrawSpell();
  Frame();
  EXPECT_EQ(game.hud.Writes(), Hidden()) << "the HUD crosshair is hidden either way";
  EXPECT_EQ(Present().drawWorldCrosshair, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Distances, WorldCrosshairNear,
                         testing::Values(NearCase{"BowAt15", true, 15.0f, false},
                                         NearCase{"BowAt15_01", true, 15.01f, true},
                                         NearCase{"SpellAt10", false, 10.0f, true}),
                         [](const testing::TestParamInfo<NearCase>& info) { return std::string(info.param.name); });

// Every type value but Dot is the game-style kind, 0 included: the first request is never taken for
// the one already made.
TEST_F(WorldCrosshair, TheFirstTypeRequestMakesAKindWhateverItsValue) {
  Manager().SetCrosshairType(static_cast<Config::CrosshairType>(0));
  WallAt(2000.0f);
  DrawSpell();
  Frame();
  EXPECT_EQ(game.hud.Writes(), Hidden());
  EXPECT_TRUE(Present().drawWorldCrosshair);
}

TEST_F(WorldCrosshair, WithoutAKindAskedForTheHUDCrosshairTakesTheHit) {
  WallAt(2000.0f);
  DrawSpell();
  Frame();
  EXPECT_EQ(game.hud.Writes().size(), 2u) << "moved";
  EXPECT_FALSE(Present().drawWorldCrosshair);
}

class ArcLines : public WorldCrosshair {
 protected:
  ArcLines() {
    Settings().useArrowPrediction = true;
    Settings().drawArrowArc = true;
    Settings().useWorldCrosshair = false;
    AimBowWithArrows(bow);
  }
};

// One line per step, fading in from the bow to the arc's alpha (127 of 255 by default) at the hit.
TEST_F(ArcLines, ReachTheDrawingSideOnePerStepUpToTheHit) {
  WallAt(1000.0f);
  Frame();
  const std::size_t steps = game.physics.PickRays().size();
  ASSERT_GT(steps, 2u);
  const std::vector<Render::Line> lines = Present().arcLines;
  ASSERT_EQ(lines.size(), steps);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(lines.front().start.pos), kBow * 0.0142875f, 1e-5f);
  EXPECT_EQ(lines.front().start.col.w, 0.0f);
  EXPECT_NEAR(lines.back().end.col.w, 127.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(lines.back().end.pos.y, 1000.0f * 0.0142875f, 1e-4f) << "ends at the hit";
  EXPECT_TRUE(Present().arcLines.empty()) << "drawn once";
}

TEST_F(ArcLines, TwoUpdatesBeforeOnePresentAreBothDrawn) {
  WallAt(1000.0f);
  Frame();
  const std::size_t steps = game.physics.PickRays().size();
  Frame();
  EXPECT_EQ(Present().arcLines.size(), 2 * steps);
}

// Not drawn when they are switched off, transparent, or when nothing is hit; the crosshair is placed
// all the same.
TEST_F(ArcLines, AreLeftOutWhenOffTransparentOrWithoutAHit) {
  Settings().drawArrowArc = false;
  WallAt(1000.0f);
  UnsettleHUDCrosshair();
  Frame();
  EXPECT_TRUE(Present().arcLines.empty());
  EXPECT_EQ(game.hud.Writes().size(), 5u) << "shown, moved and sized onto the hit";
  Settings().drawArrowArc = true;
  Settings().arrowArcColor.a = 0.0f;
  Frame();
  EXPECT_TRUE(Present().arcLines.empty());
  Settings().arrowArcColor.a = 127.0f;
  Settings().maxArrowPredictionRange = 500.0f;
  Frame();
  EXPECT_TRUE(Present().arcLines.empty()) << "the range ended the flight";
}

// A manager made before rendering came up has nothing to draw with: it asks for no kind and keeps
// no lines, however rendering stands later, and the HUD crosshair takes the hit.
TEST_F(ArcLines, AManagerWithoutRenderObjectsKeepsNoLinesAndMakesNoKind) {
  controller.crosshairManager = std::make_unique<Crosshair::Manager>(nullptr);
  ASSERT_FALSE(Manager().HasRenderObjects());
  Settings().useWorldCrosshair = true;
  Manager().SetCrosshairType(Config::CrosshairType::Dot);
  WallAt(1000.0f);
  game.hud.ClearCalls();
  Frame();
  EXPECT_TRUE(Present().arcLines.empty());
  EXPECT_FALSE(Manager().DrawnFrame().drawWorldCrosshair);
  EXPECT_EQ(game.hud.Writes().size(), 2u) << "the HUD crosshair moved onto the hit";
}

// The camera's update and the Present on two threads, at full speed, the kind changing as they go:
// every Present draws whole arcs and a crosshair placed by the update that drew it.
TEST_F(ArcLines, UpdatesAndPresentsOnTwoThreads) {
  Settings().useWorldCrosshair = true;
  WallAt(1000.0f);
  Frame();
  const std::size_t steps = game.physics.PickRays().size();
  Present();
  std::atomic<bool> done{false};
  std::thread updates([&] {
    for (int frame = 0; frame < 2000; ++frame) {
      Manager().SetCrosshairType(frame % 50 < 25 ? Config::CrosshairType::Dot : Config::CrosshairType::Skyrim);
      Manager().Update(PlayerObject(), PlayerCamera(), {0.0f, 0.0f}, glm::mat4(1.0f));
    }
    done.store(true);
  });
  int presents = 0;
  bool finished = false;
  while (!finished) {
    finished = done.load();
    const Crosshair::CrosshairFrame& drawn = Present();
    if (drawn.arcLines.empty()) continue;
    ++presents;
    ASSERT_EQ(drawn.arcLines.size() % steps, 0u) << "whole arcs";
    if (drawn.drawWorldCrosshair) {
      ASSERT_NEAR(drawn.position.y, 1000.0f, 1e-2f);
    }
  }
  updates.join();
  EXPECT_GT(presents, 0);
}

}  // namespace
