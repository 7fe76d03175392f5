// How far the smoothed camera may lag behind, per axis of the followed actor.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "camera_states/thirdperson_state.h"
#include "unit/game_fixture.h"
#include "unit/glm_expect.h"

namespace {

// Checks the limits on the camera's lag at two levels: the window the controller reports, and the
// positions the third-person state returns when it applies that window. The constructor sets one
// window per axis through the shared settings. Each test then changes settings, shoulder side or
// actor rotation before it calls, since the results depend on all three.
class CameraClamps : public test::CameraTest {
 protected:
  CameraClamps() {
    // The x and y windows are lopsided, so a flipped sign or swapped bounds changes the expected
    // numbers; z is symmetric and can't show this.
    Settings().cameraDistanceClampXMin = -10.0f;
    Settings().cameraDistanceClampXMax = 30.0f;
    Settings().cameraDistanceClampYMin = -100.0f;
    Settings().cameraDistanceClampYMax = 10.0f;
    Settings().cameraDistanceClampZMin = -60.0f;
    Settings().cameraDistanceClampZMax = 60.0f;
  }

  Camera::State::ThirdpersonState state{&controller};
};

// Mirroring negates both bounds and exchanges them: -10..30 becomes -30..10. Side 0 mirrors like
// the left, and without the swap setting the left keeps -10..30.
TEST_F(CameraClamps, TheLateralWindowMirrorsForTheLeftShoulder) {
  const struct {
    bool swap;
    std::int32_t side;
    float minX, maxX;
  } cases[] = {{true, -1, -30, 10}, {true, 0, -30, 10}, {true, 1, -10, 30}, {false, -1, -10, 30}};
  for (const auto& c : cases) {
    Settings().swapXClamping = c.swap;
    controller.events.shoulderSide = c.side;
    const auto [mins, maxs] = controller.GetDistanceClamps();
    EXPECT_EQ(mins, glm::vec3(c.minX, -100, -60)) << "swap " << c.swap << ", side " << c.side;
    EXPECT_EQ(maxs, glm::vec3(c.maxX, 10, 60)) << "swap " << c.swap << ", side " << c.side;
  }
}

TEST_F(CameraClamps, EachEnabledAxisLimitsTheLagBehindTheUnsmoothedPosition) {
  const glm::vec3 worldTarget(1000, 2000, 300);
  const glm::vec3 local(25, -200, 10);
  // Lag counts from here, not from worldTarget: local y is -200, already outside -100..10, yet a
  // lag of -4 must pass unchanged.
  const glm::vec3 expected = worldTarget + local;
  const struct {
    bool x, y, z;
    glm::vec3 lag, clamped;
  } cases[] = {
      {true, true, true, {50, -150, 5}, {30, -100, 5}},  {true, true, true, {-50, 40, -90}, {-10, 10, -60}},
      {true, true, true, {3, -4, 5}, {3, -4, 5}},        {false, true, true, {50, -150, 5}, {50, -100, 5}},
      {true, false, true, {50, -150, 5}, {30, -150, 5}}, {true, true, false, {50, -150, 500}, {30, -100, 500}},
  };
  for (const auto& c : cases) {
    Settings().cameraDistanceClampXEnable = c.x;
    Settings().cameraDistanceClampYEnable = c.y;
    Settings().cameraDistanceClampZEnable = c.z;
    // Near y = 1800 adjacent floats are about 0.0001 apart, hence the wider tolerance.
    EXPECT_PRED_FORMAT3(VectorNear, state.ClampCameraPosition(Player(), local, worldTarget, expected + c.lag),
                        expected + c.clamped, 1e-3f);
  }
}

TEST_F(CameraClamps, TheAxesAreTheFollowedActorsOwn) {
  // A quarter turn about z: the actor's first axis is world -y, its second world +x.
  player.SetRotation(0.0f, 0.0f, glm::half_pi<float>());
  const glm::vec3 worldTarget(0, 0, 0);
  const glm::vec3 lagged(0, -100, 0);  // 100 along the first axis
  // The lag of 100 is cut to the x maximum, 30, which is world y -30. Clamped along world axes,
  // -100 would fit the y window and stay.
  EXPECT_PRED_FORMAT3(VectorNear, state.ClampTargetPosition(Player(), worldTarget, lagged), glm::vec3(0, -30, 0),
                      1e-3f);
  const glm::vec3 aside(-200, 0, 0);  // -200 along the second axis
  EXPECT_PRED_FORMAT3(VectorNear, state.ClampTargetPosition(Player(), worldTarget, aside), glm::vec3(-100, 0, 0),
                      1e-3f);
}

// The maximum has to be applied last: lag 0 is raised to 50, then lowered to -20. std::clamp is
// undefined for such bounds.
TEST_F(CameraClamps, AMinimumAboveItsMaximumGivesTheMaximum) {
  Settings().cameraDistanceClampYMin = 50.0f;
  Settings().cameraDistanceClampYMax = -20.0f;
  const glm::vec3 worldTarget(10, 10, 10);
  for (const float lag : {-500.0f, 0.0f, 35.0f, 500.0f}) {
    EXPECT_PRED_FORMAT3(VectorNear,
                        state.ClampTargetPosition(Player(), worldTarget, worldTarget + glm::vec3(0, lag, 0)),
                        worldTarget + glm::vec3(0, -20, 0), 1e-4f)
        << "lag " << lag;
  }
}

// No local offset enters here, so the lag is measured from worldTarget itself. The enable settings
// are left as the fixture gives them, and the expected values need all three on.
TEST_F(CameraClamps, TheTargetFormClampsTheFollowedPointsLag) {
  const glm::vec3 worldTarget(-5, 8, 100);
  EXPECT_PRED_FORMAT3(VectorNear, state.ClampTargetPosition(Player(), worldTarget, worldTarget + glm::vec3(90, 90, 90)),
                      worldTarget + glm::vec3(30, 10, 60), 1e-4f);
}

}  // namespace
