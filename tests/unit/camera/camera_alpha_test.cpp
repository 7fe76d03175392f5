// The camera's follow rate for a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/easing.hpp>
#include <limits>

#include "camera/tavrune_camera.h"
#include "unit/game_fixture.h"

namespace {

using Config::ScalarMethods;

// Passed as a plain int to GetInterpolationAlpha to choose which distance, rates and easing method
// apply. For kLocal the first argument is a rate, not a distance.
enum Kind : int { kMain = 0, kHeight = 1, kLocal = 2 };

// Starts every test with the delta-time form off and linear easing, which returns its input, so
// the plain rates can be compared directly. Tests then change one setting at a time.
class CameraAlpha : public test::CameraTest {
 protected:
  CameraAlpha() {
    Settings().disableDeltaTime = true;
    Settings().currentScalar = ScalarMethods::linear;
    Settings().separateZScalar = ScalarMethods::linear;
    Settings().separateLocalScalar = ScalarMethods::linear;
    Settings().zoomMaxSmoothingDistance = 400.0f;
  }
  // The settings are floats but the alpha is a double. Widening before the arithmetic keeps the
  // expected value within the few units in the last place that EXPECT_DOUBLE_EQ allows.
  static double Widened(float value) { return static_cast<double>(value); }
  // The expected main rate for a share t of the way from minimum to maximum. It reads the
  // configuration when called, so it follows values a test has changed.
  double MainRate(double t) const {
    return Widened(Config::currentConfig.minCameraFollowRate) +
           t * (Widened(Config::currentConfig.maxCameraFollowRate) -
                Widened(Config::currentConfig.minCameraFollowRate));
  }
};

TEST_F(CameraAlpha, BelowTheSmoothingDistanceTheMainRateIsTheMinimum) {
  // The share is 1 - (400 - 100) = -299 over 400, which is held at zero and leaves the minimum
  // rate.
  EXPECT_NEAR(controller.GetInterpolationAlpha(100.0f, kMain), Widened(Settings().minCameraFollowRate), 2.5e-15);
  EXPECT_NEAR(controller.GetInterpolationAlpha(-5000.0f, kMain), Widened(Settings().minCameraFollowRate), 2.5e-15);
}

TEST_F(CameraAlpha, TheMainRateRisesFromOneBelowTheSmoothingDistance) {
  // The share is 1 - (400 - distance), divided by 400. At 399.5 that is 0.5 / 400, so the rise
  // starts one unit before the smoothing distance; at 599.5 it is 200.5 / 400.
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(399.5f, kMain), MainRate(0.5 / 400.0));
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(599.5f, kMain), MainRate(200.5 / 400.0));
  // 1 - (400 - 799) = 400 is the full share, so the maximum is reached here and larger distances
  // stay at it.
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(799.0f, kMain), Widened(Settings().maxCameraFollowRate));
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(5000.0f, kMain), Widened(Settings().maxCameraFollowRate));
}

TEST_F(CameraAlpha, ASmoothingDistanceOfZeroGivesTheMaximumRate) {
  // With nothing to divide by, the maximum is expected whatever the distance, even for -30, where
  // the share would otherwise be negative.
  Settings().zoomMaxSmoothingDistance = 0.0f;
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(0.0f, kMain), Widened(Settings().maxCameraFollowRate));
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(-30.0f, kMain), Widened(Settings().maxCameraFollowRate));
}

TEST_F(CameraAlpha, TheSeparateHeightHasItsOwnDistanceAndRates) {
  Settings().separateZMaxSmoothingDistance = 60.0f;
  Settings().separateZMinFollowRate = 0.2f;
  Settings().separateZMaxFollowRate = 0.6f;
  // 1 - (60 - 89) = 30, half of 60.
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(89.0f, kHeight), 0.2f + 0.5 * (Widened(0.6f) - Widened(0.2f)));
  // 1 - (60 - 10) = -49 is held at zero, leaving the height's own minimum.
  EXPECT_NEAR(controller.GetInterpolationAlpha(10.0f, kHeight), Widened(0.2f), 1e-14);
}

TEST_F(CameraAlpha, TheLocalOffsetRateIsTheValueItself) {
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(0.35f, kLocal), Widened(0.35f));
}

TEST_F(CameraAlpha, EachKindIsEasedByItsOwnMethod) {
  Settings().currentScalar = ScalarMethods::sineEaseIn;
  Settings().separateZScalar = ScalarMethods::quadraticEaseIn;
  Settings().separateLocalScalar = ScalarMethods::exponentialEaseIn;
  // The easing is applied to the finished rate, not to the share of the distance.
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(599.5f, kMain), glm::sineEaseIn(MainRate(200.5 / 400.0)));
  // A zero distance gives the maximum rate here too, so the expected value is just that rate
  // eased.
  Settings().separateZMaxSmoothingDistance = 0.0f;
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(1.0f, kHeight),
                   glm::quadraticEaseIn(Widened(Settings().separateZMaxFollowRate)));
  EXPECT_DOUBLE_EQ(controller.GetInterpolationAlpha(0.3f, kLocal), glm::exponentialEaseIn(Widened(0.3f)));
}

class CameraAlphaFrameTime : public CameraAlpha, public testing::WithParamInterface<double> {};

// The delta-time form turns a per-frame rate into the same share whatever the frame lasted.
TEST_P(CameraAlphaFrameTime, GivesTheRateWhateverTheFrameTime) {
  Settings().disableDeltaTime = false;
  // The first clock value is ahead of the second by the frame time. The parameter 0.0 makes them
  // equal, so a frame of no length must give a finite rate as well.
  SetClock(100.0 + GetParam(), 100.0);
  EXPECT_NEAR(controller.GetInterpolationAlpha(0.3f, kLocal), Widened(0.3f), 1e-12);
  EXPECT_NEAR(controller.GetInterpolationAlpha(0.0f, kLocal), 0.0, 1e-12);
  // A rate of 1 is the edge where the logarithm's argument reaches zero; the result must still be
  // exactly 1.
  EXPECT_EQ(controller.GetInterpolationAlpha(1.0f, kLocal), 1.0);
  Settings().separateLocalScalar = ScalarMethods::quadraticEaseIn;
  // Easing still takes part in the delta-time form: 0.3 squared is 0.09 at every frame time.
  EXPECT_NEAR(controller.GetInterpolationAlpha(0.3f, kLocal), Widened(0.3f) * Widened(0.3f), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CameraAlphaFrameTime, testing::Values(0.0, 1.0 / 144.0, 1.0 / 60.0, 0.1, 2.0));

// rate is what the settings or the local offset supply, and alpha is what must come out once it is
// held to the range.
struct RateCase {
  const char* name;
  int kind;
  float rate;
  double alpha;
};
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class CameraAlphaRateRange : public CameraAlpha, public testing::WithParamInterface<RateCase> {};

// The settings file and the menu take any follow rate. The delta-time form of a rate above 1 would be
// the logarithm of a negative number, a NaN every frame; held to [0, 1] it follows at once.
TEST_P(CameraAlphaRateRange, TheDeltaTimeFormHoldsTheRateToZeroToOne) {
  const RateCase& c = GetParam();
  Settings().disableDeltaTime = false;
  // With minimum and maximum equal, the distance no longer matters and every share gives c.rate.
  Settings().minCameraFollowRate = Settings().maxCameraFollowRate = c.rate;
  Settings().separateZMinFollowRate = Settings().separateZMaxFollowRate = c.rate;
  SetClock(10.0 + 1.0 / 60.0, 10.0);
  // The local kind takes the rate as its argument, while the others take a distance and find the
  // rate in the settings.
  EXPECT_NEAR(controller.GetInterpolationAlpha(c.kind == kLocal ? c.rate : 100.0f, c.kind), c.alpha, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, CameraAlphaRateRange,
                         testing::Values(RateCase{"MainAboveOne", kMain, 1.5f, 1.0},
                                         RateCase{"HeightAboveOne", kHeight, 3.0f, 1.0},
                                         RateCase{"LocalAboveOne", kLocal, 1.0001f, 1.0},
                                         RateCase{"LocalInRangeUnchanged", kLocal, 0.75f, 0.75},
                                         RateCase{"MainBelowZero", kMain, -0.5f, 0.0}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// Holding values to a range must not turn a NaN into one of the limits; it has to come through
// both with and without delta time.
TEST_F(CameraAlpha, ANaNDistanceGivesANaNAlpha) {
  EXPECT_TRUE(std::isnan(controller.GetInterpolationAlpha(std::numeric_limits<float>::quiet_NaN(), kMain)));
  Settings().disableDeltaTime = false;
  SetClock(1.0, 0.99);
  EXPECT_TRUE(std::isnan(controller.GetInterpolationAlpha(std::numeric_limits<float>::quiet_NaN(), kMain)));
}

}  // namespace
