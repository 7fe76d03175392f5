#pragma once
// What the camera-state objects share: the smoothing of the camera's position and offset, and the
// limits on how far the smoothed camera may lag behind the followed actor.

#include <glm/vec3.hpp>

#include "camera/transitions.h"

struct GameActor;

namespace Camera {

class TavruneCamera;

namespace State {

class BaseCameraState {
 public:
  explicit BaseCameraState(TavruneCamera* camera) : camera(camera) {}

  // Smoothed from `from` towards `to` while the situation's interpolation is on; once it goes off,
  // eased back to `to` over two seconds instead of jumping there.
  glm::vec3 InterpolateWorldPosition(const GameActor* player, const glm::vec3& from, const glm::vec3& to,
                                     float distance);
  // Smooths the rotated offset apart from the followed point; also records it as this frame's.
  glm::vec3 InterpolateLocalOffset(const glm::vec3& input);

  // Limits the lag of the smoothed camera behind where it would be unsmoothed, per axis of the target.
  glm::vec3 ClampCameraPosition(const GameActor* target, const glm::vec3& transformedLocalPos,
                                const glm::vec3& worldTarget, const glm::vec3& lerped) const;
  // The same for the smoothed followed point.
  glm::vec3 ClampTargetPosition(const GameActor* target, const glm::vec3& worldTarget,
                                const glm::vec3& lerpedTarget) const;

 protected:
  TavruneCamera* camera;
  PositionTransition positionTransition;
  bool wasInterpolating = false;
};

}  // namespace State
}  // namespace Camera
