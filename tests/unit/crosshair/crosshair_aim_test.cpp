// What the player aims at, through the camera's frame: the pick ray of a drawn spell and of an aimed
// bow, and the HUD crosshair moved onto the hit and sized by its distance, or shown at its own place
// when nothing is hit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "offsets/address_database.h"
#include "sim/game_world_to_screen.h"
#include "unit/crosshair/crosshair_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameHUD;
using Call = GameHUD::Call;

constexpr float kRadiansPerDegree = 0.017453292f;

class CrosshairAim : public test::CrosshairFrameTest {
 protected:
  // The one pick of the frame, in game units: its start and its ray.
  void ExpectOnePick(const glm::vec3& from, const glm::vec3& ray) {
    ASSERT_EQ(game.physics.PickRays().size(), 1u);
    const sim::GamePhysics::PickRay& pick = game.physics.PickRays()[0];
    EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(pick.from) / sim::kPhysicsScale, from, 1e-3f);
    EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(pick.ray) / sim::kPhysicsScale, ray, 1e-2f);
    EXPECT_EQ(pick.from.w, 0.0f);
    EXPECT_EQ(pick.ray.w, 0.0f);
  }
  static glm::vec3 Raised(float angle) { return {0.0f, std::cos(angle), std::sin(angle)}; }
  // Where the game's projection put a point, as the HUD receives it: the values read at
  // construction plus the offset from the visible rectangle's centre (640, 360).
  static std::vector<Call> MovedTo(const glm::vec2& screen) {
    return {GameHUD::Set(GameHUD::kCrosshairX, double{screen.x} - 640.0 + GameHUD::kGameCrosshairX),
            GameHUD::Set(GameHUD::kCrosshairY, double{screen.y} - 360.0 + GameHUD::kGameCrosshairY)};
  }
  // The last projection's result, computed again from what the routine was given.
  static glm::vec2 Projected() {
    const sim::GameWorldToScreen::Call& call = sim::GameWorldToScreen::LastCall();
    float m[4][4];
    std::copy(&call.matrixValues[0][0], &call.matrixValues[0][0] + 16, &m[0][0]);
    const float port[4] = {call.left, call.right, call.top, call.bottom};
    float x = 0.0f, y = 0.0f, z = 0.0f;
    sim::GameWorldToScreen::Project(m, port, call.point, &x, &y, &z, call.tolerance);
    return {x, y};
  }
};

TEST_F(CrosshairAim, ASpellsRayRunsFromTheMagicNodeAlongTheAim8000Units) {
  DrawSpell();
  Frame();
  ExpectOnePick(kHand, {0.0f, 8000.0f, 0.0f});
}

TEST_F(CrosshairAim, WithoutAMagicNodeTheSpellsRayStartsNextToTheWorldsOrigin) {
  sim::UnregisterCastTarget(magicNode.Address());  // found by name, but no node
  DrawSpell();
  Frame();
  ExpectOnePick(glm::vec3(0.01f), {0.0f, 8000.0f, 0.0f});
}

struct TiltCase {
  const char* name;
  bool crossbow;
  float arrowTilt;
  float boltTilt;
  float expected;  // degrees the ray is raised by
};
void PrintTo(const TiltCase& c, std::ostream* out) { *out << c.name; }

class CrosshairBowRay : public CrosshairAim, public testing::WithParamInterface<TiltCase> {};

// An aimed bow's ray starts at the first child of its "WEAPON" node, raised by half the game's tilt of
// the weapon's kind.
TEST_P(CrosshairBowRay, StartsAtTheArrowAndIsRaisedByHalfTheTilt) {
  const TiltCase& c = GetParam();
  Config::gameConfig.f3PArrowTiltUpAngle = c.arrowTilt;
  Config::gameConfig.f3PBoltTiltUpAngle = c.boltTilt;
  AimBowWithArrows(c.crossbow ? crossbow : bow);
  player.SetMovementBits(sim::Bits({29, 31}));  // a crossbow counts as aimed once latched
  Frame();
  ExpectOnePick(kBow, Raised(c.expected * kRadiansPerDegree) * 8000.0f);
}

INSTANTIATE_TEST_SUITE_P(Weapons, CrosshairBowRay,
                         testing::Values(TiltCase{"Bow", false, 2.5f, 7.0f, 1.25f},
                                         TiltCase{"Crossbow", true, 2.5f, 7.0f, 3.5f},
                                         TiltCase{"BowWithoutTilt", false, 0.0f, 7.0f, 0.0f}),
                         [](const testing::TestParamInfo<TiltCase>& info) { return std::string(info.param.name); });

TEST_F(CrosshairAim, ABowWithoutItsArrowNodeAimsAtNothingAndShowsTheHUDCrosshair) {
  weaponNode.SetChildren({nullptr});
  AimBowWithArrows(bow);
  WallAt(500.0f);
  UnsettleHUDCrosshair();
  Frame();
  EXPECT_TRUE(game.physics.PickRays().empty());
  EXPECT_EQ(game.hud.Writes(), ShownAtItsOwnPlace());
}

TEST_F(CrosshairAim, AMissShowsTheHUDCrosshairAtItsOwnPlaceAndSize) {
  DrawSpell();
  UnsettleHUDCrosshair();
  Frame();
  EXPECT_EQ(game.hud.Writes(), ShownAtItsOwnPlace());
}

struct SizeCase {
  const char* name;
  float distance;
  bool actor;
  double size;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class CrosshairHUDSize : public CrosshairAim, public testing::WithParamInterface<SizeCase> {};

// With the default sizes (16 far, 24 near, 16 more on an actor) the HUD crosshair is moved onto the
// hit's place on the screen and sized by its distance over the ray's 8000 units.
TEST_P(CrosshairHUDSize, FollowsTheHitsDistance) {
  const SizeCase& c = GetParam();
  if (c.actor)
    ActorAt(c.distance);
  else
    WallAt(c.distance);
  DrawSpell();
  UnsettleHUDCrosshair();
  game.hud.SetVisibleRect(0.0f, 0.0f, 1280.0f, 720.0f);
  Frame();
  const sim::GameWorldToScreen::Call& projection = sim::GameWorldToScreen::LastCall();
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(projection.point[0], projection.point[1], projection.point[2]),
                      kHand + glm::vec3(0.0f, c.distance, 0.0f), 1e-3f);
  // The rectangle's left and right, then its bottom and top.
  EXPECT_EQ(glm::vec4(projection.left, projection.right, projection.top, projection.bottom),
            glm::vec4(0.0f, 1280.0f, 720.0f, 0.0f));
  EXPECT_EQ(projection.tolerance, 1e-5f);
  std::vector<Call> expected{ShownAtItsOwnPlace().front()};
  for (const Call& call : MovedTo(Projected())) expected.push_back(call);
  expected.push_back(GameHUD::Set(GameHUD::kSizeWidth, c.size));
  expected.push_back(GameHUD::Set(GameHUD::kSizeHeight, c.size));
  EXPECT_EQ(game.hud.Writes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, CrosshairHUDSize,
                         testing::Values(SizeCase{"AtTheStart", 0.0f, false, 24.0},
                                         SizeCase{"HalfWay", 4000.0f, false, 20.0},
                                         SizeCase{"AtTheRaysEnd", 8000.0f, false, 16.0},
                                         SizeCase{"ActorHalfWay", 4000.0f, true, 28.0},
                                         SizeCase{"ActorAtTheStart", 0.0f, true, 40.0}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct UnreadHUDCase {
  const char* name;
  void (*spoil)(GameHUD& hud);
  void (*mend)(GameHUD& hud);
};
void PrintTo(const UnreadHUDCase& c, std::ostream* out) { *out << c.name; }

class CrosshairUnreadHUD : public CrosshairAim, public testing::WithParamInterface<UnreadHUDCase> {};

// A HUD that could not be read whole when the manager was made gives nothing to place or size by: no
// move from zeros towards the corner, no reset off the screen, no size of 0 by 0, until an update reads
// it whole; from then on the crosshair follows the hit. Hiding and showing need no geometry: they go
// on, and the reading does not forget a hide.
TEST_P(CrosshairUnreadHUD, MovesAndSizesNothingUntilAnUpdateReadsItWhole) {
  const UnreadHUDCase& c = GetParam();
  Settings().enableCrosshairSizeManip = true;
  c.spoil(game.hud);
  controller.crosshairManager = std::make_unique<Crosshair::Manager>();
  c.mend(game.hud);
  game.hud.ClearCalls();
  Crosshair().SetCrosshairEnabled(false);
  Crosshair().SetCrosshairPosition({700.0, 400.0});
  Crosshair().ResetCrosshairPosition();
  Crosshair().ResetCrosshairSize();
  EXPECT_EQ(game.hud.Writes(), Hidden());
  game.hud.ClearCalls();
  WallAt(1000.0f);
  DrawSpell();
  Frame();
  const std::vector<Call> writes = game.hud.Writes();
  ASSERT_EQ(writes.size(), 5u) << "shown, moved and sized";
  EXPECT_EQ(writes[0], ShownAtItsOwnPlace().front());
  EXPECT_EQ(std::vector<Call>(writes.begin() + 1, writes.begin() + 3), MovedTo(Projected()));
  EXPECT_EQ(writes[3], GameHUD::Set(GameHUD::kSizeWidth, 23.0)) << "1000 of 8000 units away";
}

INSTANTIATE_TEST_SUITE_P(
    HUDs, CrosshairUnreadHUD,
    testing::Values(
        UnreadHUDCase{"NoMovie", [](GameHUD& h) { h.SetMovieViewPresent(false); },
                      [](GameHUD& h) { h.SetMovieViewPresent(true); }},
        UnreadHUDCase{"MissingX", [](GameHUD& h) { h.Remove(GameHUD::kCrosshairX); },
                      [](GameHUD& h) { h.SetNumber(GameHUD::kCrosshairX, GameHUD::kGameCrosshairX); }},
        UnreadHUDCase{"NaNWidth",
                      [](GameHUD& h) { h.SetNumber(GameHUD::kCrosshairWidth, std::numeric_limits<double>::quiet_NaN()); },
                      [](GameHUD& h) { h.SetNumber(GameHUD::kCrosshairWidth, GameHUD::kGameCrosshairWidth); }}),
    [](const testing::TestParamInfo<UnreadHUDCase>& info) { return std::string(info.param.name); });

// Aiming at one place frame after frame writes it once.
TEST_F(CrosshairAim, AStillAimWritesTheHUDOnce) {
  Settings().enableCrosshairSizeManip = true;
  WallAt(1000.0f);
  DrawSpell();
  Frame();
  EXPECT_EQ(game.hud.Writes().size(), 4u) << "moved and sized, shown already";
  game.hud.ClearCalls();
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_TRUE(game.hud.Writes().empty());
}

TEST_F(CrosshairAim, WithSizeManipulationOffOnlyThePlaceIsWritten) {
  WallAt(1000.0f);
  DrawSpell();
  Frame();
  for (const Call& call : game.hud.Writes()) {
    EXPECT_NE(call.path, GameHUD::kSizeWidth);
    EXPECT_NE(call.path, GameHUD::kSizeHeight);
  }
  EXPECT_EQ(game.hud.Writes().size(), 2u);
}

struct BadSizeCase {
  const char* name;
  float minSize;
  float maxSize;
  float growSize;
};
void PrintTo(const BadSizeCase& c, std::ostream* out) { *out << c.name; }

class CrosshairBadSizes : public CrosshairAim, public testing::WithParamInterface<BadSizeCase> {};

// Sizes that are not finite are not written, frame after frame; the place still is.
TEST_P(CrosshairBadSizes, WriteNoSize) {
  const BadSizeCase& c = GetParam();
  Settings().enableCrosshairSizeManip = true;
  Settings().crosshairMinDistSize = c.minSize;
  Settings().crosshairMaxDistSize = c.maxSize;
  Settings().crosshairNPCHitGrowSize = c.growSize;
  ActorAt(3000.0f);
  DrawSpell();
  Frame();
  Frame();
  const std::vector<Call> writes = game.hud.Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes, MovedTo(Projected()));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CrosshairBadSizes,
    testing::Values(BadSizeCase{"MinimumNaN", std::numeric_limits<float>::quiet_NaN(), 24.0f, 16.0f},
                    BadSizeCase{"MaximumInfinite", 16.0f, std::numeric_limits<float>::infinity(), 16.0f},
                    BadSizeCase{"GrowthNaN", 16.0f, 24.0f, std::numeric_limits<float>::quiet_NaN()}),
    [](const testing::TestParamInfo<BadSizeCase>& info) { return std::string(info.param.name); });

// The routine is looked up once for the life of the process: the case runs in a process of its own.
using CrosshairAimDeathTest = CrosshairAim;

// Without the game's projection a hit has no place on the screen: the HUD crosshair stays at its own
// place and size instead of going to the corner.
TEST_F(CrosshairAimDeathTest, WithoutTheWorldToScreenRoutineAHitLeavesTheHUDCrosshairAtItsOwnPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        game.gameThings.erase(sim::kWorldToScreenId);
        game.WriteDatabase();
        if (!Offsets::GetDatabase().LoadFile(1, 5, 97, 0)) std::exit(2);
        WallAt(1000.0f);
        DrawSpell();
        UnsettleHUDCrosshair();
        Frame();
        std::exit(game.hud.Writes() == ShownAtItsOwnPlace() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(CrosshairAim, APlayerWithoutA3DRootAimsAtNothingAndTouchesNothing) {
  loadedData.SetRoot(nullptr);
  DrawSpell();
  UnsettleHUDCrosshair();
  controller.currentTarget = &PlayerObject()->actor;
  controller.crosshairManager->Update(PlayerObject(), PlayerCamera(), {0.0f, 0.0f}, glm::mat4(1.0f));
  EXPECT_TRUE(game.physics.PickRays().empty());
  EXPECT_EQ(game.hud.CallCount(), 0u);
}

}  // namespace
