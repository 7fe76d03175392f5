#include <glm/common.hpp>

#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "game/game_actor.h"
#include "math/geometry.h"

namespace Camera::State {

namespace {

// The lag split along the target's axes, each enabled component limited to its window, put back
// together. Within a window the minimum is applied first, so a minimum above the maximum gives the
// maximum.
glm::vec3 ClampLag(const TavruneCamera& camera, const GameActor* target, const glm::vec3& lag) {
  const GamePoint3& rotation = target->reference.rotation;
  glm::vec3 forward, right, up, coef;
  Math::DecomposeVector(lag, {rotation.x, rotation.y, rotation.z}, forward, right, up, coef);

  const auto [mins, maxs] = camera.GetDistanceClamps();
  const Config::UserConfig& settings = *camera.config;
  const bool enabled[3] = {settings.cameraDistanceClampXEnable, settings.cameraDistanceClampYEnable,
                           settings.cameraDistanceClampZEnable};
  for (int axis = 0; axis < 3; ++axis) {
    if (enabled[axis]) coef[axis] = glm::min(glm::max(coef[axis], mins[axis]), maxs[axis]);
  }
  return forward * coef.x + right * coef.y + up * coef.z;
}

}  // namespace

glm::vec3 BaseCameraState::ClampCameraPosition(const GameActor* target, const glm::vec3& transformedLocalPos,
                                               const glm::vec3& worldTarget, const glm::vec3& lerped) const {
  const glm::vec3 expectedPosition = worldTarget + transformedLocalPos;
  const glm::vec3 interpVector = lerped - expectedPosition;
  return ClampLag(*camera, target, interpVector) + expectedPosition;
}

glm::vec3 BaseCameraState::ClampTargetPosition(const GameActor* target, const glm::vec3& worldTarget,
                                               const glm::vec3& lerpedTarget) const {
  return ClampLag(*camera, target, lerpedTarget - worldTarget) + worldTarget;
}

}  // namespace Camera::State
