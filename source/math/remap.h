#pragma once
// A linear map of one interval onto another, without clamping; inMin = inMax divides by zero.

namespace Math {

inline float Remap(float x, float inMin, float inMax, float outMin, float outMax) {
  return outMin + (x - inMin) / (inMax - inMin) * (outMax - outMin);
}

}  // namespace Math
