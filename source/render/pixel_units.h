#pragma once
// Float pixel coordinates truncated toward zero into the integers a screen rectangle keeps. A value
// beyond the integer's range is held at its end and NaN becomes 0, where a plain conversion would be
// undefined; a size is never negative.

#include <cstdint>

namespace Render {

std::int32_t ToPixelPosition(float value);
std::uint32_t ToPixelSize(float value);

}  // namespace Render
