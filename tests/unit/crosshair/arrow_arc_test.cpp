// The arrow's predicted flight: its launch velocity from the game's power formula, steps of 1/16 s
// with the velocity updated before the position, a pick ray per step until the first hit, the range
// and the step limit, the lines' fade, and what the camera's frame makes of the predicted hit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "sim/game_launch_power.h"
#include "sim/game_world_to_screen.h"
#include "unit/crosshair/crosshair_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameHUD;

constexpr float kDt = 0.0625f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ArrowArc : public test::CrosshairFrameTest {
 protected:
  ArrowArc() {
    AimBowWithArrows(bow);
    bow.SetLaunchValue(0.4f);
    Config::gameConfig.f3PArrowTiltUpAngle = 0.0f;  // launched along the aim unless a test tilts it
  }
  ~ArrowArc() override {
    sim::GameLaunchPower::Base() = sim::GameLaunchPower::kGameBase;
    sim::GameLaunchPower::Scale() = sim::GameLaunchPower::kGameScale;
  }

  // (base - launch value) x scale + 1, times the projectile's speed: (1 - 0.4) x 0.5 + 1 = 1.3.
  static constexpr float kLaunchSpeed = 1.3f * kArrowSpeed;

  Crosshair::Manager& Manager() { return *controller.crosshairManager; }
  static glm::vec3 Raised(float angle) { return {0.0f, std::cos(angle), std::sin(angle)}; }
  // The flight from the bow along `aim`; the outputs are kept.
  bool Predict(const glm::vec2& aim = {0.0f, 0.0f}) {
    game.physics.ClearPickRays();
    return Manager().ComputeArrowArc(PlayerObject(), PlayerCamera(), aim, kBow, hitPos, hitCharacter);
  }
  // The picks, in game units: each from a step's start to its end.
  std::vector<std::pair<glm::vec3, glm::vec3>> Steps() const {
    std::vector<std::pair<glm::vec3, glm::vec3>> steps;
    for (const sim::GamePhysics::PickRay& pick : game.physics.PickRays())
      steps.emplace_back(glm::vec3(pick.from) / sim::kPhysicsScale,
                         glm::vec3(pick.from + pick.ray) / sim::kPhysicsScale);
    return steps;
  }

  glm::vec3 hitPos{-1.0f};
  bool hitCharacter = false;
};

struct LaunchCase {
  const char* name;
  bool crossbow;
  float tilt;  // degrees the launch is raised by, of 4 for arrows and 7 for bolts
};
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class ArrowArcLaunch : public ArrowArc, public testing::WithParamInterface<LaunchCase> {};

TEST_P(ArrowArcLaunch, TheLaunchPowerIsTheGamesFormulaAndTheLaunchIsRaisedByTheFullTilt) {
  const LaunchCase& c = GetParam();
  if (c.crossbow) {
    crossbow.SetLaunchValue(0.4f);
    AimBowWithArrows(crossbow);
  }
  Config::gameConfig.f3PArrowTiltUpAngle = 4.0f;
  Config::gameConfig.f3PBoltTiltUpAngle = 7.0f;
  const float pitch = 0.1f;
  const float yaw = 0.6f;
  const auto velocity = Manager().GetArrowLaunchVelocity(PlayerObject(), PlayerCamera(),
                                                          static_cast<const GameAmmo*>(ammo.Address()), 1.0f,
                                                          {pitch, yaw});
  ASSERT_TRUE(velocity);
  const float raised = c.tilt * kRadiansPerDegree - pitch;  // upward positive
  EXPECT_PRED_FORMAT3(VectorNear, *velocity,
                      kLaunchSpeed * glm::vec3(std::cos(raised) * std::sin(yaw), std::cos(raised) * std::cos(yaw),
                                               std::sin(raised)),
                      1e-2f);
  sim::GameLaunchPower::Base() = 2.0f;
  sim::GameLaunchPower::Scale() = 0.25f;
  const auto faster = Manager().GetArrowLaunchVelocity(PlayerObject(), PlayerCamera(),
                                                        static_cast<const GameAmmo*>(ammo.Address()), 1.0f, {0, 0});
  EXPECT_NEAR(glm::length(*faster), ((2.0f - 0.4f) * 0.25f + 1.0f) * kArrowSpeed, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Weapons, ArrowArcLaunch,
                         testing::Values(LaunchCase{"Bow", false, 4.0f}, LaunchCase{"Crossbow", true, 7.0f}),
                         [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// Velocity first: one step from the bow has fallen by g x 650 x dt², not by nothing.
TEST_F(ArrowArc, TheFirstStepHasAlreadyFallen) {
  Predict();
  const auto steps = Steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_PRED_FORMAT3(VectorNear, steps[0].first, kBow, 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, steps[0].second,
                      kBow + glm::vec3(0.0f, kLaunchSpeed * kDt, -1.0f * 650.0f * kDt * kDt), 1e-2f);
  for (std::size_t step = 1; step < steps.size(); ++step)
    EXPECT_PRED_FORMAT3(VectorNear, steps[step].first, steps[step - 1].second, 0.05f) << "each from the last";
}

TEST_F(ArrowArc, WithoutGravityTheStepsRunStraightAlongTheTiltedAim) {
  Config::gameConfig.f3PArrowTiltUpAngle = 10.0f;
  arrows.SetGravity(0.0f);
  Predict({0.0f, 0.0f});
  const glm::vec3 along = Raised(10.0f * kRadiansPerDegree);
  const auto steps = Steps();
  // Steps of 1.3 x 3000 / 16 = 243.75 units, until one ends beyond the range of 10000.
  ASSERT_EQ(steps.size(), 42u);
  for (std::size_t step = 0; step < steps.size(); ++step)
    EXPECT_PRED_FORMAT3(VectorNear, steps[step].second, kBow + along * kLaunchSpeed * kDt * float(step + 1), 0.05f);
}

TEST_F(ArrowArc, AHitOnTheFirstStepIsTheAimedPoint) {
  WallAt(100.0f);
  EXPECT_TRUE(Predict());
  ASSERT_EQ(game.physics.PickRays().size(), 1u);
  EXPECT_NEAR(hitPos.y, 100.0f, 1e-3f);
  EXPECT_FALSE(hitCharacter);
}

TEST_F(ArrowArc, TheFirstHitEndsTheFlightAndTellsAnActor) {
  ActorAt(1000.0f);
  WallAt(2000.0f);
  EXPECT_TRUE(Predict());
  EXPECT_EQ(game.physics.PickRays().size(), 1u + static_cast<std::size_t>(1000.0f / (kLaunchSpeed * kDt)));
  EXPECT_NEAR(hitPos.y, 1000.0f, 1e-2f);
  EXPECT_TRUE(hitCharacter);
}

// The range is tested after each step, straight from the bow: the step that passes it is the last
// pick, and a flight the range ends reports no hit and leaves the outputs alone.
TEST_F(ArrowArc, TheRangeEndsTheFlightAfterTheStepThatPassesIt) {
  Settings().maxArrowPredictionRange = 500.0f;  // a step is about 244 units
  WallAt(900.0f);
  EXPECT_FALSE(Predict());
  EXPECT_EQ(game.physics.PickRays().size(), 3u);
  EXPECT_EQ(hitPos, glm::vec3(-1.0f));
}

TEST_F(ArrowArc, AtMost128StepsAreCast) {
  Settings().maxArrowPredictionRange = 1e9f;
  EXPECT_FALSE(Predict());
  EXPECT_EQ(game.physics.PickRays().size(), 128u);
}

enum class Missing { Ammunition, Projectile, WeaponInTheSecondHand };

class ArrowArcWithout : public ArrowArc, public testing::WithParamInterface<Missing> {};

// Without what the launch needs there is no prediction, no pick and nothing read through a null.
TEST_P(ArrowArcWithout, PredictsNothing) {
  WallAt(100.0f);
  switch (GetParam()) {
    case Missing::Ammunition:
      game.player.SetEquippedAmmo(nullptr);
      break;
    case Missing::Projectile:
      ammo.SetProjectile(nullptr);
      break;
    case Missing::WeaponInTheSecondHand:
      Hold(bow.Address());
      break;
  }
  EXPECT_FALSE(Predict());
  EXPECT_TRUE(game.physics.PickRays().empty());
}

std::string MissingName(const testing::TestParamInfo<Missing>& info) {
  static const char* const kNames[] = {"Ammunition", "Projectile", "WeaponInTheSecondHand"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Parts, ArrowArcWithout,
                         testing::Values(Missing::Ammunition, Missing::Projectile, Missing::WeaponInTheSecondHand),
                         MissingName);

// Segment k of n fades from k/n of the arc's alpha at its start to (k + 1)/n at its end, in the arc's
// colour scaled to 0..1, its points in render units.
TEST(ArrowArcLines, FadeFromTransparentAtTheBowToTheColoursAlphaAtTheHit) {
  const std::vector<Crosshair::ArcSegment> segments{
      {{0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {200, 0, 10}}, {{200, 0, 10}, {300, 0, 20}}, {{300, 0, 20}, {350, 0, 0}}};
  std::vector<Render::Line> lines;
  Crosshair::Manager::AppendArcLines(segments, Config::Color(255.0f, 51.0f, 0.0f, 255.0f), lines);
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_PRED_FORMAT3(VectorNear, lines[k].start.col, glm::vec4(1.0f, 0.2f, 0.0f, k / 4.0f), 1e-6f);
    EXPECT_PRED_FORMAT3(VectorNear, lines[k].end.col, glm::vec4(1.0f, 0.2f, 0.0f, (k + 1) / 4.0f), 1e-6f);
    EXPECT_PRED_FORMAT3(VectorNear, lines[k].start.pos, glm::vec4(segments[k].start * 0.0142875f, 1.0f), 1e-6f);
    EXPECT_PRED_FORMAT3(VectorNear, lines[k].end.pos, glm::vec4(segments[k].end * 0.0142875f, 1.0f), 1e-6f);
  }
  lines.clear();
  Crosshair::Manager::AppendArcLines(std::span(segments).first(1), Config::Color(0, 0, 255, 127.5f), lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].start.col.w, 0.0f) << "one segment: from nothing";
  EXPECT_EQ(lines[0].end.col.w, 0.5f) << "to the full alpha";
}

TEST(ArrowArcLines, AColourThatIsNotFiniteGivesNoLines) {
  const std::vector<Crosshair::ArcSegment> segments{{{0, 0, 0}, {100, 0, 0}}};
  std::vector<Render::Line> lines;
  for (const Config::Color color : {Config::Color(kNaN, 0, 0, 255), Config::Color(0, 0, 0, kInfinity)})
    Crosshair::Manager::AppendArcLines(segments, color, lines);
  EXPECT_TRUE(lines.empty());
}

// Through the camera's frame: the predicted hit places the HUD crosshair, sized against the
// prediction's range instead of 8000.
TEST_F(ArrowArc, ThePredictedHitPlacesTheHUDCrosshairSizedAgainstTheRange) {
  Settings().useArrowPrediction = true;
  Settings().maxArrowPredictionRange = 5000.0f;
  Settings().enableCrosshairSizeManip = true;
  WallAt(2500.0f);
  Frame();
  ASSERT_GT(game.physics.PickRays().size(), 1u) << "the arc, not a straight ray";
  const sim::GameWorldToScreen::Call& projection = sim::GameWorldToScreen::LastCall();
  const glm::vec3 hit(projection.point[0], projection.point[1], projection.point[2]);
  EXPECT_NEAR(hit.y, 2500.0f, 1e-2f);
  EXPECT_LT(hit.z, kBow.z) << "fallen on the way";
  const double nearness = (5000.0 - glm::length(hit - kBow)) / 5000.0;
  const std::vector<GameHUD::Call> writes = game.hud.Writes();
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[2].path, GameHUD::kSizeWidth);
  EXPECT_NEAR(writes[2].value.number, 16.0 + nearness * 8.0, 1e-4);
}

struct RangeCase {
  const char* name;
  float range;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class ArrowArcRange : public ArrowArc, public testing::WithParamInterface<RangeCase> {};

// A range that is zero or not finite would size by 0/0 or inf/inf: the hit counts as far away.
TEST_P(ArrowArcRange, ThatCannotMeasureSizesTheCrosshairAsFar) {
  Settings().useArrowPrediction = true;
  Settings().maxArrowPredictionRange = GetParam().range;
  Settings().enableCrosshairSizeManip = true;
  WallAt(0.0f);
  Frame();
  const std::vector<GameHUD::Call> writes = game.hud.Writes();
  ASSERT_EQ(writes.size(), 4u);
  for (const GameHUD::Call& call : writes) EXPECT_TRUE(std::isfinite(call.value.number)) << call.path;
  EXPECT_EQ(writes[2], GameHUD::Set(GameHUD::kSizeWidth, 16.0));
}

INSTANTIATE_TEST_SUITE_P(Ranges, ArrowArcRange,
                         testing::Values(RangeCase{"Zero", 0.0f}, RangeCase{"NaN", kNaN},
                                         RangeCase{"Infinite", kInfinity}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
