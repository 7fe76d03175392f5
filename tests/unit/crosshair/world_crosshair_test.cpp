// The world crosshair's placement and size: the model matrix its kinds share, built in the order of
// its factors, and the scale the manager gives it by its distance from the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include <glm/gtx/rotate_vector.hpp>
#include <glm/vec4.hpp>

#include "crosshair/manager.h"
#include "unit/crosshair/placed_crosshair.h"
#include "unit/game_fixture.h"
#include "unit/glm_expect.h"

namespace {

using Placed = test::PlacedCrosshair;

glm::vec3 Moved(const glm::mat4& transform, const glm::vec3& vertex) { return glm::vec3(transform * glm::vec4(vertex, 1.0f)); }

TEST(WorldCrosshairPlacement, StartsUnmovedAtScaleOne) {
  Placed crosshair;
  crosshair.UpdateTransform();
  EXPECT_EQ(crosshair.GetTransform(), glm::mat4(1.0f));
  EXPECT_EQ(crosshair.GetScale(), glm::vec3(1.0f));
}

// A vertex is scaled, turned about Y by rotation.z, about X by rotation.x, about Z by rotation.y, then
// moved to the position in render units.
TEST(WorldCrosshairPlacement, ScalesThenTurnsAboutYXZThenMovesInRenderUnits) {
  Placed crosshair;
  crosshair.SetPosition({100.0f, 200.0f, 300.0f});
  crosshair.SetRotation({0.3f, 0.5f, 0.7f});
  crosshair.SetScale({2.0f, 3.0f, 4.0f});
  EXPECT_EQ(crosshair.GetTransform(), glm::mat4(1.0f)) << "rebuilt only by UpdateTransform";
  crosshair.UpdateTransform();
  for (const glm::vec3 vertex : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.2f, -0.4f, 1.0f)}) {
    glm::vec3 expected = vertex * glm::vec3(2.0f, 3.0f, 4.0f);
    expected = glm::rotateY(expected, 0.7f);
    expected = glm::rotateX(expected, 0.3f);
    expected = glm::rotateZ(expected, 0.5f);
    expected += glm::vec3(100.0f, 200.0f, 300.0f) * 0.0142875f;
    EXPECT_PRED_FORMAT3(VectorNear, Moved(crosshair.GetTransform(), vertex), expected, 1e-5f);
  }
}

// The manager stands the flat model up with (π/2 - pitch, -yaw, 0): its face turns to a camera that
// looks along +y.
TEST(WorldCrosshairPlacement, AQuarterTurnAboutXTurnsTheModelsFaceTowardsTheCamera) {
  Placed crosshair;
  crosshair.SetRotation({std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f});
  crosshair.UpdateTransform();
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(crosshair.GetTransform() * glm::vec4(0, 0, 1, 0)), glm::vec3(0, -1, 0),
                      1e-6f);
}

struct ScaleCase {
  const char* name;
  bool sizeManipulation;
  float distance;
  bool hitCharacter;
  float minSize = 16.0f;
  std::optional<float> scale;
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class WorldCrosshairScale : public test::GameTest, public testing::WithParamInterface<ScaleCase> {};

// At the game's 90 degrees the view is 2 × distance wide there; the scale is that × 0.001 × a base of
// 27.5, or with size manipulation the HUD's sizes by nearness over 8000, plus the full growth on an
// actor, × 0.0055.
TEST_P(WorldCrosshairScale, FollowsTheDistanceFromTheCamera) {
  const ScaleCase& c = GetParam();
  Settings().enableCrosshairSizeManip = c.sizeManipulation;
  Settings().crosshairMinDistSize = c.minSize;
  const std::optional<float> scale = Crosshair::Manager::GetWorldCrosshairScale(c.distance, c.hitCharacter);
  ASSERT_EQ(scale.has_value(), c.scale.has_value());
  if (c.scale) {
    EXPECT_NEAR(*scale, *c.scale, 1e-5f);
  }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Distances, WorldCrosshairScale,
    testing::Values(
        ScaleCase{.name = "FixedBase", .sizeManipulation = false, .distance = 1000.0f, .hitCharacter = true,
                  .scale = 2000.0f * 0.001f * 27.5f * 0.0055f},
        ScaleCase{.name = "FixedBaseFar", .sizeManipulation = false, .distance = 12000.0f, .hitCharacter = false,
                  .scale = 24000.0f * 0.001f * 27.5f * 0.0055f},
        ScaleCase{.name = "HalfWay", .sizeManipulation = true, .distance = 4000.0f, .hitCharacter = false,
                  .scale = 8000.0f * 0.001f * 20.0f * 0.0055f},
        ScaleCase{.name = "HalfWayOnAnActor", .sizeManipulation = true, .distance = 4000.0f, .hitCharacter = true,
                  .scale = 8000.0f * 0.001f * 36.0f * 0.0055f},
        ScaleCase{.name = "BeyondTheRay", .sizeManipulation = true, .distance = 9000.0f, .hitCharacter = false,
                  .scale = 18000.0f * 0.001f * 16.0f * 0.0055f},
        ScaleCase{.name = "SizeNaN", .sizeManipulation = true, .distance = 4000.0f, .hitCharacter = false,
                  .minSize = kNaN, .scale = std::nullopt},
        ScaleCase{.name = "SizeNaNUnused", .sizeManipulation = false, .distance = 1000.0f, .hitCharacter = false,
                  .minSize = kNaN, .scale = 2000.0f * 0.001f * 27.5f * 0.0055f},
        ScaleCase{.name = "DistanceInfinite", .sizeManipulation = false,
                  .distance = std::numeric_limits<float>::infinity(), .hitCharacter = false, .scale = std::nullopt}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
