#pragma once
// Timed, eased changes of the camera's offsets, and the ease of a position back to where it would be
// unsmoothed. Times are seconds of the frame timer.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "config/user_config.h"

namespace Camera {

struct ScalarTransition {
  float start = 0.0f;
  float target = 0.0f;
  float current = 0.0f;
  bool running = false;
  double startTime = 0.0;
};

struct Vec2Transition {
  glm::vec2 start{0.0f};
  glm::vec2 target{0.0f};
  glm::vec2 current{0.0f};
  bool running = false;
  double startTime = 0.0;
};

namespace State {

struct PositionTransition {
  glm::vec4 position{0.0f};
  bool running = false;
  double startTime = 0.0;
};

}  // namespace State

// Moves `current` from `start` towards `value` over max(duration, 0.01) seconds. A new value while
// running starts again from where the running one is; a NaN is a new value every call. Disabled, all
// three values follow the input at once.
void UpdateTransition(double now, bool enabled, float duration, Config::ScalarMethods method,
                      ScalarTransition& transition, float value);
void UpdateTransition(double now, bool enabled, float duration, Config::ScalarMethods method,
                      Vec2Transition& transition, const glm::vec2& value);

// Each call moves from the position reached so far towards `to`, so the ease follows a moving target;
// idle, `to` comes back as it is.
glm::vec3 UpdateTransition(double now, float duration, Config::ScalarMethods method,
                           State::PositionTransition& transition, const glm::vec3& to);

}  // namespace Camera
