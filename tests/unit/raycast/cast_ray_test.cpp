// The hull cast through the game's routine: what it is handed, what it reports, and the camera's use
// of it, placed in front of a wall by the hit normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "raycast/raycast.h"
#include "unit/glm_expect.h"
#include "unit/raycast/raycast_fixture.h"

namespace {

using test::RaycastTest;
using CastRay = RaycastTest;

// Radius of the cast sphere in game units, which is also the distance the camera keeps from a wall
// below.
constexpr float kCameraRadius = 15.0f;

TEST_F(CastRay, TheGameIsHandedTheCamerasValueTheCellsWorldAndTheRecord) {
  // Vectors the caller keeps off 16 bytes: the game is still handed aligned ones.
  struct alignas(16) Unaligned {
    // Shifts the vectors within a struct that itself begins on 16 bytes: with vectors of four
    // plain floats, start lies at byte 4 and end at byte 20.
    float pad;
    glm::vec4 start, end;
  } points{0.0f, Point(10, 20, 30, 0), Point(410, 20, 30, 0)};
  physics.AddBox({200, -50, -50}, {220, 50, 100});
  // The reference taken on the player has to be given back after the cast, so the count is
  // compared with this one both during the call and after it.
  const std::uint32_t countBefore = PlayerCount();

  const Raycast::RayResult result = Raycast::CastRay(points.start, points.end, kCameraRadius);
  ASSERT_EQ(physics.CallCounts().hullCast, 1);
  const sim::GamePhysics::HullCastCall& call = physics.LastHullCast();
  EXPECT_EQ(call.cameraValue, physics.CameraValue());
  EXPECT_EQ(call.world, physics.World());
  EXPECT_EQ(call.start, points.start) << "in game units, as they are";
  EXPECT_EQ(call.end, points.end);
  EXPECT_EQ(call.radius, kCameraRadius);
  EXPECT_EQ(static_cast<const std::uint8_t*>(call.hitReference), static_cast<const std::uint8_t*>(call.result) + 72)
      << "the record's own hit-character slot";
  EXPECT_TRUE(call.aligned);
  EXPECT_EQ(call.playerRefCount, countBefore + 1) << "the player is held while the game casts";
  EXPECT_EQ(PlayerCount(), countBefore);
  EXPECT_TRUE(result.hit);
}

struct LengthCase {
  // Becomes the end of the test's name, so it has to be unique in its table and may hold only
  // letters and digits.
  const char* name;
  float wallX;
};

// RaycastTest already brings testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring a second copy of that base.
class CastRayLength : public RaycastTest, public testing::WithParamInterface<LengthCase> {};

// The length runs from start to end and says nothing about where the wall is: walls at 50, 150 and
// 250 all give 300. PickRay differs, measuring to the hit point.
TEST_P(CastRayLength, IsTheWholeSegmentWhateverTheHitDistance) {
  physics.AddBox({GetParam().wallX, -100, -100}, {GetParam().wallX + 5, 100, 100});
  const Raycast::RayResult result = Raycast::CastRay(Point(0, 0, 0), Point(300, 0, 0), kCameraRadius);
  ASSERT_TRUE(result.hit);
  EXPECT_EQ(result.rayLength, 300.0f);
  // The point is where the sphere touches the wall, not where its centre stopped: for the wall at
  // 50 the centre stops at 35, yet the point has x = 50.
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(result.hitPos), glm::vec3(GetParam().wallX, 0, 0), 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(result.rayNormal), glm::vec3(-1, 0, 0), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, CastRayLength,
                         testing::Values(LengthCase{"Near", 50}, LengthCase{"Midway", 150}, LengthCase{"Far", 250}),
                         [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// A wall behind the player, between the head and where the camera wants to be.
struct WallCase {
  const char* name;
  // Any point the plane passes through; together with the normal it fixes where the wall is.
  glm::vec3 wallPoint;
  glm::vec3 wallNormal;  // facing the player
};

class CastRayCameraCollision : public RaycastTest, public testing::WithParamInterface<WallCase> {};

// For the wall at y = -200 the sphere's centre stops at y = -185 and the hit point lies at y =
// -200. Moving 15 units along the normal brings the camera back to y = -185, where the sphere was
// free to stand.
TEST_P(CastRayCameraCollision, PutsTheCameraInFrontOfTheWallAlongItsNormal) {
  const WallCase& c = GetParam();
  physics.AddPlane(c.wallPoint, c.wallNormal);
  const glm::vec4 head = Point(0, 0, 120);
  // Lies behind the wall in all three cases while the head lies in front. For the oblique wall the
  // signed distances are 120 for the head and -96 for this point.
  const glm::vec4 wanted = Point(40, -300, 150);
  const Raycast::RayResult result = Raycast::CastRay(head, wanted, kCameraRadius);
  ASSERT_TRUE(result.hit);

  // Where the camera puts itself on a hit.
  const glm::vec3 camera = glm::vec3(result.hitPos) + glm::vec3(result.rayNormal) * std::min(result.rayLength, 15.0f);
  // With unit length, the dot products below are distances in game units.
  const glm::vec3 normal = glm::normalize(c.wallNormal);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(result.rayNormal), normal, 1e-5f);
  EXPECT_NEAR(glm::dot(glm::vec3(result.hitPos) - c.wallPoint, normal), 0.0f, 1e-3f) << "the point is on the wall";
  EXPECT_NEAR(glm::dot(camera - c.wallPoint, normal), 15.0f, 1e-3f) << "15 units in front of it, on the head's side";
  // On the segment, where the sphere stopped: the hit point lies the radius off the line at most.
  const glm::vec3 along = glm::normalize(glm::vec3(wanted - head));
  const glm::vec3 fromHead = glm::vec3(result.hitPos) - glm::vec3(head);
  // Taking away the part along the segment leaves the offset at right angles to it. For the wall
  // straight across, the path is slightly slanted and the offset is about 2.5 units.
  EXPECT_LE(glm::length(fromHead - along * glm::dot(fromHead, along)), kCameraRadius + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, CastRayCameraCollision,
                         testing::Values(WallCase{"Across", {0, -200, 0}, {0, 1, 0}},
                                         WallCase{"Oblique", {0, -150, 0}, {0.6f, 0.8f, 0}},
                                         WallCase{"Sloping", {0, -180, 200}, {0, 0.8f, -0.6f}}),
                         [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(CastRay, ReportsNoHitWhenTheSphereMeetsNothing) {
  physics.AddBox({200, 100, -50}, {220, 200, 100});  // beside the path, farther than the radius
  const Raycast::RayResult result = Raycast::CastRay(Point(0, 0, 0), Point(400, 0, 0), kCameraRadius);
  // Shows that the miss is the game's own answer and not a cast that was left out.
  EXPECT_EQ(physics.CallCounts().hullCast, 1);
  EXPECT_FALSE(result.hit);
  EXPECT_EQ(result.hitCharacter, nullptr);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct FaultCase {
  const char* name;
  glm::vec3 normal;
  glm::vec3 point;
  // Whether the hit is expected to be kept.
  bool trusted;
};

class CastRayGameFaults : public RaycastTest, public testing::WithParamInterface<FaultCase> {};

// One bad component is enough: an infinite z in the normal or a NaN y in the point drops the whole
// hit, so no such number reaches the camera's position.
TEST_P(CastRayGameFaults, AHitTheGameReportsWithANonFiniteNormalOrPointIsDropped) {
  const FaultCase& c = GetParam();
  // An actor and not a plain box, so that there is a character which the dropped hit must not
  // report.
  physics.AddActor({100, -50, -50}, {120, 50, 50});
  physics.writtenNormal = c.normal;
  physics.writtenPoint = c.point;
  const Raycast::RayResult result = Raycast::CastRay(Point(0, 0, 0), Point(300, 0, 0), kCameraRadius);
  EXPECT_EQ(result.hit, c.trusted);
  if (!c.trusted) {
    EXPECT_EQ(result.hitCharacter, nullptr);
    // Nothing is promised here about the point and normal of a dropped hit.
    return;
  }
  // A tolerance of 0 demands the values exactly as written. The normal {0, 0, 1} is kept although
  // the face that was met looks along minus x.
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(result.rayNormal), c.normal, 0.0f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(result.hitPos), c.point, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CastRayGameFaults,
                         testing::Values(FaultCase{"FiniteAsTheGameWroteThem", {0, 0, 1}, {90, 1, 2}, true},
                                         FaultCase{"NormalNaN", {kNaN, 0, 0}, {100, 0, 0}, false},
                                         FaultCase{"NormalInfinite", {0, 0, -kInfinity}, {100, 0, 0}, false},
                                         FaultCase{"PointNaN", {-1, 0, 0}, {100, kNaN, 0}, false},
                                         FaultCase{"PointInfinite", {-1, 0, 0}, {kInfinity, 0, 0}, false}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
