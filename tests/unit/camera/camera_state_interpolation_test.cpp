// The state objects' smoothing of the camera position and of the local offset.
#include <gtest/gtest.h>

#include <limits>

#include <glm/gtx/easing.hpp>

#include "camera/easing.h"
#include "camera_states/thirdperson_state.h"
#include "unit/game_fixture.h"
#include "unit/glm_expect.h"

namespace {

using Config::ScalarMethods;

// Linear methods and no delta time leave the follow rate itself as the share of the way covered in
// one frame, so expected positions can be worked out by hand. The controller is set to a standing
// player in third person, with the standing group as the active offsets.
class CameraStateInterpolation : public test::CameraTest {
 protected:
  CameraStateInterpolation() {
    Settings().disableDeltaTime = true;
    Settings().currentScalar = ScalarMethods::linear;
    Settings().separateZScalar = ScalarMethods::linear;
    Settings().separateLocalScalar = ScalarMethods::linear;
    Settings().separateZInterp = false;
    // Every distance below 1000 follows at the minimum rate.
    Settings().zoomMaxSmoothingDistance = 1000.0f;
    Settings().minCameraFollowRate = 0.25f;
    Settings().separateZMaxSmoothingDistance = 1000.0f;
    Settings().separateZMinFollowRate = 0.5f;
    controller.offsetGroup = &Settings().standing;
    controller.currentState = GameState::CameraState::Thirdperson;
    controller.currentActionState = GameState::PlayerAction::Standing;
  }

  // Runs one smoothing step at the given time, with the previous frame a sixtieth of a second
  // earlier. The caller supplies both end points each time, so any progress between calls that
  // pass the same start comes from what the state object remembers.
  glm::vec3 Frame(double now, const glm::vec3& from, const glm::vec3& to) {
    SetClock(now, now - 1.0 / 60.0);
    return state.InterpolateWorldPosition(Player(), from, to, 100.0f);
  }

  Camera::State::ThirdpersonState state{&controller};
};

TEST_F(CameraStateInterpolation, WithInterpolationOnThePositionMovesByTheFollowRate) {
  EXPECT_PRED_FORMAT3(VectorNear, Frame(1.0, glm::vec3(0, 0, 0), glm::vec3(100, -40, 20)), glm::vec3(25, -10, 5),
                      1e-5f);
}

TEST_F(CameraStateInterpolation, TheSeparateHeightMovesAtItsOwnRateBetweenTheSamePoints) {
  // Only z changes its rate: x and y still cover 0.25 of the way, while z covers 0.5 of its 20 and
  // arrives at 10.
  Settings().separateZInterp = true;
  EXPECT_PRED_FORMAT3(VectorNear, Frame(1.0, glm::vec3(0, 0, 0), glm::vec3(100, -40, 20)), glm::vec3(25, -10, 10),
                      1e-5f);
}

TEST_F(CameraStateInterpolation, NeverInterpolatedAndOffTheTargetIsTakenAsItIs) {
  // No smoothed frame has run before this one, so there is no lag to ease out of and the target
  // comes back exactly.
  Settings().enableInterp = false;
  EXPECT_EQ(Frame(1.0, glm::vec3(0, 0, 0), glm::vec3(100, -40, 20)), glm::vec3(100, -40, 20));
}

// The parameter picks which switch turns smoothing off: true for the master switch, false for the
// standing group's. Either one alone must start the same ease.
class CameraStateEaseBack : public CameraStateInterpolation, public testing::WithParamInterface<bool> {
 protected:
  // Off by the master switch, or by the situation's own switch.
  void SwitchOff() {
    if (GetParam()) {
      Settings().enableInterp = false;
    } else {
      // This reaches the state through the controller's offset group, which the fixture points at
      // these same standing settings.
      Settings().standing.interp = false;
    }
  }
  void SwitchOn() {
    // Both are restored, so the caller need not know which one was off.
    Settings().enableInterp = true;
    Settings().standing.interp = true;
  }
};

// Switched off while the camera lags, the camera eases to the unsmoothed position over two seconds
// ("cubicEaseOut", each frame from where it got to) instead of jumping.
TEST_P(CameraStateEaseBack, SwitchingOffEasesBackWithinTwoSeconds) {
  const glm::vec3 lagging(0, 0, 0);
  const glm::vec3 target(200, 100, -50);
  // A smoothed frame has to come first. Without it, switching off has no ease to start and the
  // target is taken at once.
  Frame(1.0, lagging, target);
  SwitchOff();

  glm::vec3 expected = lagging;
  EXPECT_EQ(Frame(2.0, lagging, target), lagging) << "the ease starts where the camera is";
  for (int frame = 1; frame <= 120; ++frame) {
    const double now = 2.0 + frame / 60.0;
    // At frame 60 the clock reads 3.0, so t is 0.5 and the cubic ease gives 0.875.
    const float t = std::min(static_cast<float>(now - 2.0) / 2.0f, 1.0f);
    // The eased share applies to the distance still left, so the steps compound. The expected
    // value is carried along here because the state ignores the unchanged start point it is passed
    // during the ease.
    expected = expected + (target - expected) * glm::cubicEaseOut(t);
    const glm::vec3 position = Frame(now, lagging, target);
    ASSERT_PRED_FORMAT3(VectorNear, position, expected, 1e-3f) << "frame " << frame;
  }
  EXPECT_PRED_FORMAT3(VectorNear, Frame(4.001, lagging, target), target, 1e-3f);
  EXPECT_EQ(Frame(4.1, lagging, glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3)) << "afterwards it follows exactly";
}

TEST_P(CameraStateEaseBack, SwitchingOnAgainSmoothsAtOnceAndTheNextSwitchOffStartsANewEase) {
  const glm::vec3 target(200, 100, -50);
  Frame(1.0, glm::vec3(0), target);
  SwitchOff();
  Frame(2.0, glm::vec3(0), target);
  Frame(2.5, glm::vec3(0), target);
  SwitchOn();
  // The unfinished ease is dropped: 40 plus a quarter of the remaining 40 gives 50.
  EXPECT_PRED_FORMAT3(VectorNear, Frame(2.6, glm::vec3(40, 0, 0), glm::vec3(80, 0, 0)), glm::vec3(50, 0, 0), 1e-5f);
  SwitchOff();
  const glm::vec3 from(10, 20, 30);
  // The new ease begins at the point passed in now, not where the interrupted one had got to.
  EXPECT_EQ(Frame(3.0, from, target), from);
  // Half a second since 3.0. Timed from the first switch-off at 2.0, t would be 0.75 instead.
  const float t = 0.5f / 2.0f;
  EXPECT_PRED_FORMAT3(VectorNear, Frame(3.5, from, target), from + (target - from) * glm::cubicEaseOut(t), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Switches, CameraStateEaseBack, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "EnableInterp" : "GroupSwitch");
});

TEST_F(CameraStateInterpolation, TheFirstLocalOffsetAfterAZeroOneIsTakenAsItIs) {
  // Last frame's offset is deliberately not zero: it is the current frame's stored offset that
  // decides whether the input is taken whole.
  controller.lastFrame.localOffset = glm::vec4(50, 50, 50, 0);
  const glm::vec3 input(25, -300, 40);
  EXPECT_EQ(state.InterpolateLocalOffset(input), input);
  EXPECT_EQ(glm::vec3(controller.currentFrame.localOffset), input);
}

TEST_F(CameraStateInterpolation, LaterLocalOffsetsMoveFromLastFramesByTheLocalRate) {
  Settings().localScalarRate = 0.5f;
  Settings().enableInterp = false;  // does not gate the local smoothing
  // A non-zero value here selects blending, but the blend starts from last frame's offset: x goes
  // from 20 halfway to 40, giving 30. Starting from this 1 would give 20.5.
  controller.currentFrame.localOffset = glm::vec4(1, 0, 0, 0);
  controller.lastFrame.localOffset = glm::vec4(20, -100, 0, 0);
  const glm::vec3 result = state.InterpolateLocalOffset(glm::vec3(40, -300, 10));
  EXPECT_PRED_FORMAT3(VectorNear, result, glm::vec3(30, -200, 5), 1e-5f);
  EXPECT_EQ(glm::vec3(controller.currentFrame.localOffset), result);
}

// One frame with a NaN offset (a NaN in the settings, say) would otherwise hold the offset at NaN for
// good: it never equals zero, and a blend from it stays NaN.
TEST_F(CameraStateInterpolation, ALocalOffsetThatIsNotFiniteStartsAfreshWithTheNextInput) {
  Settings().localScalarRate = 0.5f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Each case spoils a different component, and between them they cover NaN and both infinities.
  for (const glm::vec4 previous : {glm::vec4(nan, 0, 0, 0), glm::vec4(1, infinity, 0, 0), glm::vec4(0, 0, -infinity, 0)}) {
    // Both frames get the bad value, since one decides whether to blend and the other is where the
    // blend starts.
    controller.currentFrame.localOffset = controller.lastFrame.localOffset = previous;
    const glm::vec3 input(25, -300, 40);
    EXPECT_EQ(state.InterpolateLocalOffset(input), input) << ComponentText(previous);
    EXPECT_EQ(glm::vec3(controller.currentFrame.localOffset), input);
    // Plays the turn of the frame, so the accepted input becomes the next start: x from 25 halfway
    // to 45 is 35.
    controller.lastFrame = controller.currentFrame;
    EXPECT_EQ(state.InterpolateLocalOffset(glm::vec3(45, -300, 40)), glm::vec3(35, -300, 40)) << "smoothed again";
  }
}

}  // namespace
