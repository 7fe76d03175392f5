#include "render/pixel_units.h"

#include <cmath>
#include <limits>

namespace Render {

namespace {

// The conversion is defined only for values whose truncation the integer holds.
template <class Integer>
Integer Truncated(float value) {
  if (std::isnan(value)) return 0;
  // Both ends as floats: the largest 32-bit values round up to a power of two, which is out of range.
  constexpr float below = static_cast<float>(std::numeric_limits<Integer>::min());
  constexpr float above = static_cast<float>(std::numeric_limits<Integer>::max());
  if (value <= below) return std::numeric_limits<Integer>::min();
  if (value >= above) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(value);
}

}  // namespace

std::int32_t ToPixelPosition(float value) { return Truncated<std::int32_t>(value); }

std::uint32_t ToPixelSize(float value) { return Truncated<std::uint32_t>(value); }

}  // namespace Render
