/*
 * Runs single values through the linear remap and checks that it extrapolates beyond the input
 * interval, accepts intervals that fall instead of rise, and gives a non-finite result for an
 * empty one.
 */
#include "math/remap.h"

#include <gtest/gtest.h>

#include "math/validity.h"

namespace {

struct RemapCase {
  float x, inMin, inMax, outMin, outMax;
  float expected;
};

class MathRemap : public testing::TestWithParam<RemapCase> {};

TEST_P(MathRemap, MapsTheInputIntervalLinearlyOntoTheOutputInterval) {
  const RemapCase& c = GetParam();
  EXPECT_FLOAT_EQ(Math::Remap(c.x, c.inMin, c.inMax, c.outMin, c.outMax), c.expected);
}

// For falling input, 5 lies (5 - 10) / (0 - 10) = 0.5 of the way from 10 to 0, which gives 50 in
// 0..100.
INSTANTIATE_TEST_SUITE_P(Cases, MathRemap,
                         testing::Values(RemapCase{0.5f, 0, 1, 10, 20, 15},
                                         RemapCase{0, 0, 1, 10, 20, 10},
                                         RemapCase{1, 0, 1, 10, 20, 20},
                                         RemapCase{2, 0, 1, 10, 20, 30},         // not clamped
                                         RemapCase{-1, 0, 1, 10, 20, 0},
                                         RemapCase{0.25f, 0, 1, 1, 0, 0.75f},    // falling output
                                         RemapCase{127.5f, 0, 255, 0, 1, 0.5f},  // a colour channel
                                         RemapCase{5, 10, 0, 0, 100, 50}));      // falling input

// The interval's width is 1 - 1 = 0, and no end of the output is put in its place, so callers with
// such input must test the result.
TEST(MathRemap, AnEmptyInputIntervalGivesANonFiniteResult) {
  EXPECT_FALSE(Math::IsValid(Math::Remap(0.5f, 1.0f, 1.0f, 0.0f, 10.0f)));
}

}  // namespace
