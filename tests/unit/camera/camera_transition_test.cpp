/*
 * Checks the timed transitions that carry a camera value to a new target. The scalar and
 * two-component forms watch their input: a changed value starts or restarts the run from the
 * current value, and later calls with the same value advance it by the time passed in. The
 * position form does not watch for changes; its caller sets the position, start time and running
 * flag, and each call moves on from the last result. Times are passed explicitly, so each test
 * drives the clock itself and calls must be made in time order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "camera/transitions.h"

namespace {

using Config::ScalarMethods;

TEST(CameraScalarTransition, HalfwayAtHalfTheDurationAndARestartGoesOnFromThere) {
  Camera::ScalarTransition tr;
  // The call that notices the change only starts the run, so the value is still 0 here.
  Camera::UpdateTransition(10.0, true, 0.5f, ScalarMethods::linear, tr, 100.0f);
  EXPECT_TRUE(tr.running);
  EXPECT_EQ(tr.current, 0.0f);
  Camera::UpdateTransition(10.25, true, 0.5f, ScalarMethods::linear, tr, 100.0f);
  EXPECT_EQ(tr.current, 50.0f);

  // A new target at the same instant must not make the value jump: the run restarts from the 50
  // reached, with a fresh start time.
  Camera::UpdateTransition(10.25, true, 0.5f, ScalarMethods::linear, tr, 200.0f);
  EXPECT_EQ(tr.start, 50.0f);
  EXPECT_EQ(tr.startTime, 10.25);
  EXPECT_EQ(tr.current, 50.0f);
  Camera::UpdateTransition(10.5, true, 0.5f, ScalarMethods::linear, tr, 200.0f);
  // Half the duration after the restart, halfway from 50 to 200 is 125.
  EXPECT_EQ(tr.current, 125.0f);

  Camera::UpdateTransition(10.75, true, 0.5f, ScalarMethods::linear, tr, 200.0f);
  EXPECT_FALSE(tr.running);
  EXPECT_EQ(tr.start, 200.0f);
  EXPECT_EQ(tr.current, 200.0f);
  EXPECT_EQ(tr.target, 200.0f);
}

TEST(CameraScalarTransition, TheMethodEasesTheWay) {
  Camera::ScalarTransition tr;
  Camera::UpdateTransition(0.0, true, 1.0f, ScalarMethods::quadraticEaseIn, tr, 100.0f);
  Camera::UpdateTransition(0.5, true, 1.0f, ScalarMethods::quadraticEaseIn, tr, 100.0f);
  // Half the time squared is a quarter of the way.
  EXPECT_FLOAT_EQ(tr.current, 25.0f);
}

TEST(CameraScalarTransition, DisabledAllThreeValuesFollowTheInputAtOnce) {
  Camera::ScalarTransition tr;
  Camera::UpdateTransition(0.0, true, 1.0f, ScalarMethods::linear, tr, 100.0f);
  // Switched off in mid-run, it also drops the old start and target, so nothing is left to resume.
  Camera::UpdateTransition(0.5, false, 1.0f, ScalarMethods::linear, tr, 40.0f);
  EXPECT_FALSE(tr.running);
  EXPECT_EQ(tr.start, 40.0f);
  EXPECT_EQ(tr.target, 40.0f);
  EXPECT_EQ(tr.current, 40.0f);
}

TEST(CameraScalarTransition, ADurationOfZeroOrLessTakesOneHundredthOfASecond) {
  for (const float duration : {0.0f, -3.0f}) {
    Camera::ScalarTransition tr;
    Camera::UpdateTransition(1.0, true, duration, ScalarMethods::linear, tr, 10.0f);
    // 5 ms is half of the 10 ms minimum. The result is compared loosely because 1.005 has no exact
    // binary form.
    Camera::UpdateTransition(1.005, true, duration, ScalarMethods::linear, tr, 10.0f);
    EXPECT_NEAR(tr.current, 5.0f, 1e-3f) << "duration " << duration;
    EXPECT_TRUE(tr.running);
    // Slightly past the 10 ms, so that rounding cannot leave the run just short of its end.
    Camera::UpdateTransition(1.0101, true, duration, ScalarMethods::linear, tr, 10.0f);
    EXPECT_FALSE(tr.running);
    EXPECT_EQ(tr.current, 10.0f);
  }
}

TEST(CameraScalarTransition, AnUnchangedValueLeavesItIdle) {
  Camera::ScalarTransition tr;
  // A fresh transition already has 0 as its target, so an input of 0 is no change.
  for (const double now : {0.0, 0.1, 0.2}) {
    Camera::UpdateTransition(now, true, 0.5f, ScalarMethods::linear, tr, 0.0f);
    EXPECT_FALSE(tr.running);
    EXPECT_EQ(tr.current, 0.0f);
  }
}

TEST(CameraScalarTransition, ANaNIsAChangeEveryCall) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Camera::ScalarTransition tr;
  // NaN is unequal even to itself, so each call sees a new target. The last call comes long after
  // the 0.5 second duration, yet the run has only just restarted.
  for (const double now : {1.0, 1.1, 1.2, 5.0}) {
    Camera::UpdateTransition(now, true, 0.5f, ScalarMethods::linear, tr, nan);
    EXPECT_TRUE(tr.running);
    EXPECT_EQ(tr.startTime, now) << "restarted";
    EXPECT_TRUE(std::isnan(tr.current));
  }
}

TEST(CameraVec2Transition, AChangeOfEitherComponentMovesBoth) {
  Camera::Vec2Transition tr;
  Camera::UpdateTransition(0.0, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(0.0f, 8.0f));
  EXPECT_TRUE(tr.running);
  Camera::UpdateTransition(0.5, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(0.0f, 8.0f));
  EXPECT_EQ(tr.current, glm::vec2(0.0f, 4.0f));
  // Only x changes, but both components share one start and one clock. Half a second later y is
  // halfway from 4 to 8, at 6; had it kept its first run, it would have arrived at 8.
  Camera::UpdateTransition(0.5, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(-10.0f, 8.0f));
  EXPECT_EQ(tr.start, glm::vec2(0.0f, 4.0f));
  Camera::UpdateTransition(1.0, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(-10.0f, 8.0f));
  EXPECT_EQ(tr.current, glm::vec2(-5.0f, 6.0f));
  Camera::UpdateTransition(1.5, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(-10.0f, 8.0f));
  EXPECT_FALSE(tr.running);
  EXPECT_EQ(tr.current, glm::vec2(-10.0f, 8.0f));
}

TEST(CameraVec2Transition, DisabledTheSideAndUpFollowTheirInputsWithNoDelay) {
  Camera::Vec2Transition tr;
  for (const glm::vec2 value : {glm::vec2(25.0f, 0.0f), glm::vec2(-25.0f, 10.0f), glm::vec2(3.0f, -4.0f)}) {
    // The clock stays at 0, so the values cannot depend on any time passing.
    Camera::UpdateTransition(0.0, false, 0.25f, ScalarMethods::sineEaseInOut, tr, value);
    EXPECT_EQ(tr.current, value);
    EXPECT_FALSE(tr.running);
  }
}

TEST(CameraVec2Transition, ANaNInOneComponentRestartsIt) {
  Camera::Vec2Transition tr;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The steady x of 1 does not hide the NaN beside it: the second call restarts the run at 0.5.
  Camera::UpdateTransition(0.0, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(1.0f, nan));
  Camera::UpdateTransition(0.5, true, 1.0f, ScalarMethods::linear, tr, glm::vec2(1.0f, nan));
  EXPECT_EQ(tr.startTime, 0.5);
}

TEST(CameraPositionTransition, IdleItReturnsTheTarget) {
  Camera::State::PositionTransition tr;
  tr.position = glm::vec4(5, 5, 5, 0);
  EXPECT_EQ(Camera::UpdateTransition(3.0, 2.0f, ScalarMethods::linear, tr, glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3));
  // The stored position is left alone while idle, so it does not track the target. Whoever starts
  // a run has to set it first.
  EXPECT_EQ(tr.position, glm::vec4(5, 5, 5, 0));
}

TEST(CameraPositionTransition, EachCallMovesOnFromThePositionReachedSoFar) {
  Camera::State::PositionTransition tr;
  tr.position = glm::vec4(0, 0, 0, 0);
  tr.running = true;
  tr.startTime = 1.0;
  const glm::vec3 to(100, 0, -40);
  // A quarter of the two seconds gives a quarter of the way. The next call applies 0.5 to the 75
  // still left in x, adding 37.5 to reach 62.5, not the 50 that a fixed start would give.
  EXPECT_EQ(Camera::UpdateTransition(1.5, 2.0f, ScalarMethods::linear, tr, to), glm::vec3(25, 0, -10));
  // From (25, 0, -10), half of the way that is left.
  EXPECT_EQ(Camera::UpdateTransition(2.0, 2.0f, ScalarMethods::linear, tr, to), glm::vec3(62.5f, 0, -25));
  EXPECT_TRUE(tr.running);
  // The full duration has passed, so the target is returned exactly and the run ends; after that a
  // new target is passed straight through.
  EXPECT_EQ(Camera::UpdateTransition(3.0, 2.0f, ScalarMethods::linear, tr, to), to);
  EXPECT_FALSE(tr.running);
  EXPECT_EQ(Camera::UpdateTransition(3.1, 2.0f, ScalarMethods::linear, tr, glm::vec3(7, 7, 7)), glm::vec3(7, 7, 7));
}

}  // namespace
