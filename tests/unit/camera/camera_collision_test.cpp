// The camera's collision through the game's hull cast, in the simulated physics world: a wall between
// the followed point and the camera puts the camera in front of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

class CameraCollision : public test::CameraFrameTest {
 protected:
  // The collision ray: from the followed point raised by the up offset to where the camera would be.
  glm::vec3 RayStart() const { return WorldTarget() + glm::vec3(0.0f, 0.0f, StandingOffset().z); }
  glm::vec3 RayEnd() const { return ExpectedPosition(); }
  // The point of the ray `distance` away from the plane (point, unit normal facing the ray's start).
  glm::vec3 OnTheRayAt(float distance, const glm::vec3& point, const glm::vec3& normal) const {
    const glm::vec3 start = RayStart();
    const glm::vec3 ray = RayEnd() - start;
    const float t = (distance - glm::dot(start - point, normal)) / glm::dot(ray, normal);
    return start + ray * t;
  }
};

TEST_F(CameraCollision, TheRayRunsFromTheRaisedFollowedPointToTheCameraWithTheCamerasRadius) {
  Settings().standing.upOffset = 30.0f;
  Frame();
  const sim::GamePhysics::HullCastCall& cast = game.physics.LastHullCast();
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(cast.start), RayStart(), 1e-4f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(cast.end), RayEnd(), 1e-3f);
  EXPECT_EQ(cast.start.w, 0.0f);
  EXPECT_EQ(cast.end.w, 0.0f);
  EXPECT_EQ(cast.radius, 15.0f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f) << "nothing in the way";
}

struct WallCase {
  const char* name;
  float share;     // of the ray at which the wall stands
  glm::vec3 tilt;  // added to the ray's backward direction to give the wall's normal
  bool inTheWay;
};
void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class CameraWall : public CameraCollision, public testing::WithParamInterface<WallCase> {};

// The camera ends at the hit point pushed out along the wall's normal by 15 (the ray is longer): the
// point of the ray 15 units in front of the wall, on the followed point's side.
TEST_P(CameraWall, PutsTheCameraFifteenUnitsInFrontOfAWallInTheWay) {
  const WallCase& c = GetParam();
  const glm::vec3 backward = glm::normalize(RayStart() - RayEnd());
  const glm::vec3 normal = glm::normalize(backward + c.tilt);
  const glm::vec3 point = RayStart() + (RayEnd() - RayStart()) * c.share;
  game.physics.AddPlane(point, normal);
  Frame();
  if (!c.inTheWay) {
    EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
    return;
  }
  const glm::vec3 position = CameraObjectPosition();
  EXPECT_NEAR(glm::dot(position - point, normal), 15.0f, 1e-2f);
  EXPECT_PRED_FORMAT3(VectorNear, position, OnTheRayAt(15.0f, point, normal), 1e-2f);
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.Root().WorldPosition()), position, 1e-4f) << "written as any";
}

INSTANTIATE_TEST_SUITE_P(Walls, CameraWall,
                         testing::Values(WallCase{"Across", 0.5f, {0, 0, 0}, true},
                                         WallCase{"Oblique", 0.6f, {0.4f, -0.3f, 0.0f}, true},
                                         WallCase{"Sloping", 0.4f, {0.0f, 0.0f, 0.5f}, true},
                                         WallCase{"BeyondTheCamera", 1.2f, {0, 0, 0}, false}),
                         [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// A ray shorter than the radius pushes the camera out by the ray's length only.
TEST_F(CameraCollision, AShortRayPushesTheCameraOutByItsLength) {
  Settings().minCameraFollowDistance = 0.0f;
  Settings().zoomMul = 0.0f;
  Settings().standing.sideOffset = 10.0f;  // the ray: 10 units to the camera's right
  const glm::vec3 start = RayStart();
  const glm::vec3 along = glm::normalize(RayEnd() - start);
  ASSERT_NEAR(glm::length(RayEnd() - start), 10.0f, 1e-4f);
  // The sphere meets a wall 18 units off when it has gone 3; the hit point is on the wall.
  game.physics.AddPlane(start + along * 18.0f, -along);
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), start + along * 8.0f, 1e-3f);
}

// A hit the game reports with a point that is not finite is dropped by the cast: the camera goes on
// unobstructed, nothing non-finite written.
TEST_F(CameraCollision, AHitWithAPointThatIsNotFiniteLeavesTheCameraWhereItWouldBe) {
  game.physics.AddPlane(RayStart() + (RayEnd() - RayStart()) * 0.5f, glm::normalize(RayStart() - RayEnd()));
  game.physics.writtenPoint = glm::vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
}

}  // namespace
