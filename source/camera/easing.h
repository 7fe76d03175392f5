#pragma once
// The camera's easing and blending: the easing function a setting names, the clamped linear blend and
// the remap of one range onto another.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/user_config.h"

namespace Camera {

// The glm easing of the method's name; a value naming no method is linear. The easings are defined
// on [0, 1] only: a t outside it (NaN included) comes back as it went in.
float RunScalar(Config::ScalarMethods method, float t);
double RunScalar(Config::ScalarMethods method, double t);

namespace Detail {

template <class Value, class T>
Value ClampedLerp(const Value& a, const Value& b, T t) {
  if (t > T(1)) return b;
  if (t < T(0)) return a;
  return a + (b - a) * t;
}

}  // namespace Detail

inline float ClampedLerp(float a, float b, float t) { return Detail::ClampedLerp(a, b, t); }
inline glm::vec2 ClampedLerp(const glm::vec2& a, const glm::vec2& b, float t) { return Detail::ClampedLerp(a, b, t); }
inline glm::vec3 ClampedLerp(const glm::vec3& a, const glm::vec3& b, float t) { return Detail::ClampedLerp(a, b, t); }
inline glm::dvec3 ClampedLerp(const glm::dvec3& a, const glm::dvec3& b, double t) {
  return Detail::ClampedLerp(a, b, t);
}

// Unclamped; inMin = inMax divides by zero.
inline double Remap(double x, double inMin, double inMax, double outMin, double outMax) {
  return outMin + (x - inMin) / (inMax - inMin) * (outMax - outMin);
}

}  // namespace Camera
