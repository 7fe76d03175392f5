/*
 * Eases values by turning the seconds since a start into a fraction from 0 to 1, shaping it with
 * the configured method and blending between two ends. The scalar and two-part forms share one
 * template that starts itself when its input changes. The position form only advances: its owner
 * sets the running flag and start time.
 */
#include "camera/transitions.h"

#include <algorithm>

#include "camera/easing.h"

namespace Camera {

namespace {

constexpr float kShortestDuration = 0.01f;

// Subtracts as doubles before narrowing, so a large clock keeps its fractions. At 12.5, started at
// 12.0 with duration 2, the result is 0.25.
float Progress(double now, double startTime, float duration) {
  const float elapsed = static_cast<float>(now - startTime);
  return std::clamp(elapsed / std::max(duration, kShortestDuration), 0.0f, 1.0f);
}

// Inequality with NaN on either side counting as a change.
bool Differs(float a, float b) { return !(a == b); }
bool Differs(const glm::vec2& a, const glm::vec2& b) { return Differs(a.x, b.x) || Differs(a.y, b.y); }

template <class Transition, class Value>
void Update(double now, bool enabled, float duration, Config::ScalarMethods method, Transition& transition,
            const Value& value) {
  if (!enabled) {
    transition.running = false;
    transition.current = transition.target = transition.start = value;
    return;
  }
  if (Differs(value, transition.target)) {
    // Interrupted at 5 on the way from 0 to 10, a change to 20 eases from 5, without a jump.
    if (transition.running) transition.start = transition.current;
    transition.running = true;
    transition.startTime = now;
    transition.target = value;
  }
  if (transition.running) {
    const float t = Progress(now, transition.startTime, duration);
    if (t < 1.0f) {
      transition.current = ClampedLerp(transition.start, transition.target, RunScalar(method, t));
    } else {
      transition.current = transition.target;
      transition.running = false;
      transition.start = transition.current;
    }
  }
  // The next change eases from start without setting it, so while idle it must hold the latest
  // value.
  if (!transition.running) transition.current = transition.target = transition.start = value;
}

}  // namespace

void UpdateTransition(double now, bool enabled, float duration, Config::ScalarMethods method,
                      ScalarTransition& transition, float value) {
  Update(now, enabled, duration, method, transition, value);
}

void UpdateTransition(double now, bool enabled, float duration, Config::ScalarMethods method,
                      Vec2Transition& transition, const glm::vec2& value) {
  Update(now, enabled, duration, method, transition, value);
}

glm::vec3 UpdateTransition(double now, float duration, Config::ScalarMethods method,
                           State::PositionTransition& transition, const glm::vec3& to) {
  if (!transition.running) return to;
  const float t = Progress(now, transition.startTime, duration);
  // The stored position is the new starting point each call, so it closes in faster than the curve
  // alone: linear from 0 to 10, fractions 0.5 and 0.75 give 5, then 8.75.
  const glm::vec3 position = ClampedLerp(glm::vec3(transition.position), to, RunScalar(method, t));
  transition.position = glm::vec4(position, transition.position.w);
  if (t >= 1.0f) transition.running = false;
  return position;
}

}  // namespace Camera
