/*
 * Checks the infinity, NaN and validity tests on floats and on vectors of three and four
 * components. One list of four-component values drives them: the whole vector is compared with the
 * flags written in the case, and its first three components with what the scalar forms say of
 * each. A value is valid when it is neither infinite nor NaN.
 */
#include "math/validity.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The flags describe all four components, so they do not fit the shortened vector when only w is
// bad.
struct VectorCase {
  glm::vec4 value;
  bool inf;
  bool nan;
};

class MathValidity : public testing::TestWithParam<VectorCase> {};

TEST_P(MathValidity, EveryFormLooksAtEachOfItsComponents) {
  const glm::vec4 v = GetParam().value;
  EXPECT_EQ(Math::IsInf(v), GetParam().inf);
  EXPECT_EQ(Math::IsNaN(v), GetParam().nan);
  EXPECT_EQ(Math::IsValid(v), !GetParam().inf && !GetParam().nan);

  // Drops w, so the expectation is worked out anew: {1, 2, 3, NaN} is NaN as four components but
  // valid as three.
  const glm::vec3 first3(v);
  const bool inf3 = Math::IsInf(v.x) || Math::IsInf(v.y) || Math::IsInf(v.z);
  const bool nan3 = Math::IsNaN(v.x) || Math::IsNaN(v.y) || Math::IsNaN(v.z);
  EXPECT_EQ(Math::IsInf(first3), inf3);
  EXPECT_EQ(Math::IsNaN(first3), nan3);
  EXPECT_EQ(Math::IsValid(first3), !inf3 && !nan3);
  EXPECT_EQ(Math::IsValid(first3), Math::IsValid(v.x) && Math::IsValid(v.y) && Math::IsValid(v.z));
}

// The case with both NaN and infinity shows that finding one does not hide the other. The last
// case holds the extremes that are still finite: the largest float, the smallest denormal and
// negative zero.
INSTANTIATE_TEST_SUITE_P(Values, MathValidity,
                         testing::Values(VectorCase{{0, 0, 0, 0}, false, false},
                                         VectorCase{{1, kNaN, 2, 0}, false, true},
                                         VectorCase{{1, 2, kInf, 0}, true, false},
                                         VectorCase{{-kInf, 2, 3, 0}, true, false},
                                         VectorCase{{1, 2, 3, kNaN}, false, true},  // w counts
                                         VectorCase{{1, 2, 3, -kInf}, true, false},
                                         VectorCase{{kNaN, kInf, 0, 0}, true, true},
                                         VectorCase{{std::numeric_limits<float>::max(),
                                                     std::numeric_limits<float>::denorm_min(), -0.0f, 0},
                                                    false, false}));

TEST(MathValidity, TheThreeComponentFormsLeaveTheFourthAlone) {
  EXPECT_TRUE(Math::IsValid(glm::vec3(1, 2, 3)));
  EXPECT_FALSE(Math::IsValid(glm::vec3(1, kNaN, 2)));
  EXPECT_FALSE(Math::IsValid(glm::vec3(1, 2, kInf)));
  EXPECT_TRUE(Math::IsValid(glm::vec3(glm::vec4(1, 2, 3, kNaN))));
}

}  // namespace
