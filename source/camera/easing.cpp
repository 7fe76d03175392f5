/*
 * Turns a configured easing method and a progress value into eased progress. Both RunScalar
 * overloads forward to one template, so float and double share the same range check and the same
 * table of methods.
 */
#include "camera/easing.h"

#include <glm/gtx/easing.hpp>

namespace Camera {

namespace {

// The range test inside is a negation because both comparisons are false for a NaN, which
// therefore takes the early return; written as t < 0 || t > 1 it would let a NaN through to glm.
template <class T>
T Ease(Config::ScalarMethods method, T t) {
  // glm asserts its domain; outside it the easing is not defined, and a NaN must stay a NaN.
  if (!(t >= T(0) && t <= T(1))) return t;
  using enum Config::ScalarMethods;
  // At t = 0.5, for example, quadraticEaseIn gives 0.25, quadraticEaseOut 0.75 and cubicEaseIn
  // 0.125.
  switch (method) {
    case quadraticEaseIn:
      return glm::quadraticEaseIn(t);
    case quadraticEaseOut:
      return glm::quadraticEaseOut(t);
    case quadraticEaseInOut:
      return glm::quadraticEaseInOut(t);
    case cubicEaseIn:
      return glm::cubicEaseIn(t);
    case cubicEaseOut:
      return glm::cubicEaseOut(t);
    case cubicEaseInOut:
      return glm::cubicEaseInOut(t);
    case quarticEaseIn:
      return glm::quarticEaseIn(t);
    case quarticEaseOut:
      return glm::quarticEaseOut(t);
    case quarticEaseInOut:
      return glm::quarticEaseInOut(t);
    case quinticEaseIn:
      return glm::quinticEaseIn(t);
    case quinticEaseOut:
      return glm::quinticEaseOut(t);
    case quinticEaseInOut:
      return glm::quinticEaseInOut(t);
    case sineEaseIn:
      return glm::sineEaseIn(t);
    case sineEaseOut:
      return glm::sineEaseOut(t);
    case sineEaseInOut:
      return glm::sineEaseInOut(t);
    case circularEaseIn:
      return glm::circularEaseIn(t);
    case circularEaseOut:
      return glm::circularEaseOut(t);
    case circularEaseInOut:
      return glm::circularEaseInOut(t);
    case exponentialEaseIn:
      return glm::exponentialEaseIn(t);
    case exponentialEaseOut:
      return glm::exponentialEaseOut(t);
    case exponentialEaseInOut:
      return glm::exponentialEaseInOut(t);
    case linear:
    default:
      return glm::linearInterpolation(t);
  }
}

}  // namespace

float RunScalar(Config::ScalarMethods method, float t) { return Ease(method, t); }
double RunScalar(Config::ScalarMethods method, double t) { return Ease(method, t); }

}  // namespace Camera
