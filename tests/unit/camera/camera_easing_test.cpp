/*
 * Checks the camera's scalar helpers against known results: easing curves, the clamped blend and
 * the range remap. One parameterised suite runs named methods against glm's own functions in float
 * and double; another casts integers that name no method to the enum and expects the input back.
 * Plain tests then cover weights outside 0 to 1, NaN, and blends of scalars and vectors. The tests
 * share no state, so their order does not matter.
 */
#include "camera/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/easing.hpp>
#include <limits>
#include <string>

namespace {

using Config::ScalarMethods;

struct EasingCase {
  const char* name;
  ScalarMethods method;
  // Both pointers take a const reference because glm's easing templates do, and a function pointer
  // must match the signature exactly.
  float (*single)(const float&);
  double (*twice)(const double&);
};

// One token becomes the test name, the enum member and both glm instantiations, so a row cannot
// pair a method with another curve. The linear row is written out because glm calls that function
// linearInterpolation.
#define TAVRUNE_EASING(name) \
  EasingCase { #name, ScalarMethods::name, &glm::name < float>, &glm::name < double> }

class CameraRunScalar : public testing::TestWithParam<EasingCase> {};

TEST_P(CameraRunScalar, IsGlmsFunctionOfTheSameNameInBothPrecisions) {
  // The samples include both ends and 0.5, where the InOut curves pass from one half to the other.
  for (const double t : {0.0, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.99, 1.0}) {
    const float tf = static_cast<float>(t);
    EXPECT_FLOAT_EQ(Camera::RunScalar(GetParam().method, tf), GetParam().single(tf)) << "t = " << t;
    EXPECT_DOUBLE_EQ(Camera::RunScalar(GetParam().method, t), GetParam().twice(t)) << "t = " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMethod, CameraRunScalar,
    testing::Values(EasingCase{"linear", ScalarMethods::linear, &glm::linearInterpolation<float>,
                               &glm::linearInterpolation<double>},
                    TAVRUNE_EASING(quadraticEaseIn), TAVRUNE_EASING(quadraticEaseOut),
                    TAVRUNE_EASING(quadraticEaseInOut), TAVRUNE_EASING(cubicEaseIn), TAVRUNE_EASING(cubicEaseOut),
                    TAVRUNE_EASING(cubicEaseInOut), TAVRUNE_EASING(quarticEaseIn), TAVRUNE_EASING(quarticEaseOut),
                    TAVRUNE_EASING(quarticEaseInOut), TAVRUNE_EASING(quinticEaseIn), TAVRUNE_EASING(quinticEaseOut),
                    TAVRUNE_EASING(quinticEaseInOut), TAVRUNE_EASING(sineEaseIn), TAVRUNE_EASING(sineEaseOut),
                    TAVRUNE_EASING(sineEaseInOut), TAVRUNE_EASING(circularEaseIn), TAVRUNE_EASING(circularEaseOut),
                    TAVRUNE_EASING(circularEaseInOut), TAVRUNE_EASING(exponentialEaseIn),
                    TAVRUNE_EASING(exponentialEaseOut), TAVRUNE_EASING(exponentialEaseInOut)),
    [](const testing::TestParamInfo<EasingCase>& info) { return std::string(info.param.name); });

#undef TAVRUNE_EASING

class CameraRunScalarUnnamed : public testing::TestWithParam<int> {};

TEST_P(CameraRunScalarUnnamed, AValueNamingNoMethodIsLinear) {
  const auto method = static_cast<ScalarMethods>(GetParam());
  for (const float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
    EXPECT_EQ(Camera::RunScalar(method, t), t);
    EXPECT_EQ(Camera::RunScalar(method, static_cast<double>(t)), static_cast<double>(t));
  }
}

// The smallest int is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Values, CameraRunScalarUnnamed, testing::Values(-1, 22, 23, 100, -2147483647 - 1));

TEST(CameraRunScalarDomain, OutsideZeroToOneTheValueComesBackUnchanged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The curve itself would give 1.5 * 1.5 = 2.25, so getting 1.5 back shows that it was not
  // applied.
  EXPECT_EQ(Camera::RunScalar(ScalarMethods::quadraticEaseIn, 1.5), 1.5);
  EXPECT_EQ(Camera::RunScalar(ScalarMethods::sineEaseOut, -0.25f), -0.25f);
  EXPECT_TRUE(std::isnan(Camera::RunScalar(ScalarMethods::exponentialEaseIn, nan)));
  EXPECT_TRUE(std::isnan(Camera::RunScalar(ScalarMethods::cubicEaseOut, static_cast<float>(nan))));
}

TEST(CameraClampedLerp, ClampsTBelowZeroAndAboveOne) {
  const struct {
    float t, expected;
  } cases[] = {{-0.5f, 10.0f}, {0.0f, 10.0f}, {0.25f, 12.5f}, {0.5f, 15.0f},
               {1.0f, 20.0f},  {1.5f, 20.0f}, {1e9f, 20.0f}};
  for (const auto& c : cases) EXPECT_EQ(Camera::ClampedLerp(10.0f, 20.0f, c.t), c.expected) << "t = " << c.t;
}

TEST(CameraClampedLerp, EveryOverloadBlendsEachComponent) {
  // By component, 0 + 4 * 0.25 = 1 and 10 + 10 * 0.25 = 12.5; these are exact in binary, so plain
  // equality holds.
  EXPECT_EQ(Camera::ClampedLerp(glm::vec2(0, 10), glm::vec2(4, 20), 0.25f), glm::vec2(1, 12.5f));
  EXPECT_EQ(Camera::ClampedLerp(glm::vec3(0, 10, -8), glm::vec3(4, 20, 8), 0.75f), glm::vec3(3, 17.5f, 4));
  EXPECT_EQ(Camera::ClampedLerp(glm::dvec3(0, 10, -8), glm::dvec3(4, 20, 8), 0.5), glm::dvec3(2, 15, 0));
  EXPECT_EQ(Camera::ClampedLerp(glm::dvec3(1, 2, 3), glm::dvec3(4, 5, 6), 2.0), glm::dvec3(4, 5, 6));
  EXPECT_EQ(Camera::ClampedLerp(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6), -1.0f), glm::vec3(1, 2, 3));
}

TEST(CameraClampedLerp, ANaNWeightGivesNaN) {
  // Comparisons with NaN are false, so a clamp can turn it into a bound depending on operand
  // order; this pins that it comes through.
  EXPECT_TRUE(std::isnan(Camera::ClampedLerp(1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(
      std::isnan(Camera::ClampedLerp(glm::dvec3(0), glm::dvec3(1), std::numeric_limits<double>::quiet_NaN()).y));
}

TEST(CameraRemap, MapsOneRangeOntoAnotherWithoutClamping) {
  EXPECT_DOUBLE_EQ(Camera::Remap(0.25, 0.0, 1.0, 10.0, 20.0), 12.5);
  // The target range runs downwards: 5 is halfway through 0 to 10, and 1 + 0.5 * (-1 - 1) = 0.
  EXPECT_DOUBLE_EQ(Camera::Remap(5.0, 0.0, 10.0, 1.0, -1.0), 0.0);
  EXPECT_DOUBLE_EQ(Camera::Remap(2.0, 0.0, 1.0, 10.0, 20.0), 30.0);
}

}  // namespace
