// Float pixel coordinates truncated into integers: toward zero, and held within the integer's range
// where a plain conversion would be undefined (the sanitizer build checks the conversions).
#include "render/pixel_units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PixelUnits, PositionsTruncateTowardZeroAndHoldAtTheEndsOfTheirRange) {
  struct Case {
    float value;
    std::int32_t position;
  };
  for (const Case& c : {Case{10.9f, 10}, Case{-3.7f, -3}, Case{0.0f, 0}, Case{-0.5f, 0}, Case{3e9f, 2147483647},
                        Case{-3e9f, -2147483647 - 1}, Case{kInfinity, 2147483647}, Case{-kInfinity, -2147483647 - 1},
                        Case{kNaN, 0}, Case{2147483520.0f, 2147483520}})
    EXPECT_EQ(Render::ToPixelPosition(c.value), c.position) << c.value;
}

TEST(PixelUnits, SizesTruncateTowardZeroAndAreNeverNegative) {
  struct Case {
    float value;
    std::uint32_t size;
  };
  for (const Case& c : {Case{20.7f, 20}, Case{5.2f, 5}, Case{-1.0f, 0}, Case{-kInfinity, 0}, Case{kNaN, 0},
                        Case{5e9f, 4294967295u}, Case{kInfinity, 4294967295u}, Case{4294967040.0f, 4294967040u}})
    EXPECT_EQ(Render::ToPixelSize(c.value), c.size) << c.value;
}

}  // namespace
