/*
 * Smooths the camera's world position and its local offset by blending from an old value toward a
 * new one with an alpha the camera supplies. The world position also eases back over two seconds
 * once interpolation stops, which relies on wasInterpolating and positionTransition keeping their
 * values between calls.
 */
#include "camera/easing.h"
#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "frame_timer.h"
#include "math/validity.h"

namespace Camera::State {

namespace {

constexpr float kEaseBackSeconds = 2.0f;
constexpr Config::ScalarMethods kEaseBackMethod = Config::ScalarMethods::cubicEaseOut;

enum AlphaKind : int { kMainFollow = 0, kSeparateHeight = 1, kSeparateLocal = 2 };

}  // namespace

glm::vec3 BaseCameraState::InterpolateWorldPosition(const GameActor* player, const glm::vec3& from, const glm::vec3& to,
                                                    float distance) {
  const double now = FrameTimer::CurrentTime();
  const Config::UserConfig& settings = *camera->config;
  if (settings.enableInterp && camera->IsInterpolationEnabled(player)) {
    wasInterpolating = true;
    const glm::dvec3 position =
        ClampedLerp(glm::dvec3(from), glm::dvec3(to), camera->GetInterpolationAlpha(distance, kMainFollow));
    if (!settings.separateZInterp) return glm::vec3(position);
    // Only the height of this second blend is used: from (0, 0, 0) to (10, 0, 10) with alphas 0.5
    // and 0.2 the result is (5, 0, 2).
    const glm::dvec3 height =
        ClampedLerp(glm::dvec3(from), glm::dvec3(to), camera->GetInterpolationAlpha(distance, kSeparateHeight));
    return glm::vec3(glm::dvec3(position.x, position.y, height.z));
  }
  // Holds only on the first call after interpolation stops, so the ease is started once, at
  // `from`, and the camera does not jump straight to `to`.
  if (wasInterpolating) {
    wasInterpolating = false;
    positionTransition.startTime = now;
    positionTransition.running = true;
    positionTransition.position = glm::vec4(from, 0.0f);
  }
  if (positionTransition.running) {
    return UpdateTransition(now, kEaseBackSeconds, kEaseBackMethod, positionTransition, to);
  }
  return to;
}

glm::vec3 BaseCameraState::InterpolateLocalOffset(const glm::vec3& input) {
  // A NaN would never compare equal to zero and a blend from it stays NaN: a previous offset that is
  // not finite starts afresh like a zero one, or it would stick for good.
  const glm::vec3 previous(camera->lastFrame.localOffset);
  if (glm::vec3(camera->currentFrame.localOffset) == glm::vec3(0.0f) || !Math::IsValid(previous)) {
    camera->currentFrame.SetLocalOffset(input);
    return input;
  }
  // The configured rate goes in where the world position passes a distance.
  const double alpha = camera->GetInterpolationAlpha(camera->config->localScalarRate, kSeparateLocal);
  const glm::vec3 offset(ClampedLerp(glm::dvec3(previous), glm::dvec3(input), alpha));
  camera->currentFrame.SetLocalOffset(offset);
  return offset;
}

}  // namespace Camera::State
