/*
 * Fills the target part of a snapshot: the position and three axes worked out from Euler angles,
 * each widened to a vec4 with w = 0.
 */
#include "camera/frame_snapshot.h"

#include "math/geometry.h"

namespace Camera {

void FrameSnapshot::SetTarget(const glm::vec3& position, const glm::vec3& euler) {
  glm::vec3 axisForward, axisRight, axisUp, unused;
  // Only the axes are kept; the fourth output is dropped.
  Math::DecomposeVector(glm::vec3(0.0f), euler, axisForward, axisRight, axisUp, unused);
  targetPosition = glm::vec4(position, 0.0f);
  forward = glm::vec4(axisForward, 0.0f);
  right = glm::vec4(axisRight, 0.0f);
  up = glm::vec4(axisUp, 0.0f);
}

void FrameSnapshot::SetTargetFromGame(const GamePoint3& position, const GamePoint3& rotation) {
  SetTarget({position.x, position.y, position.z}, {rotation.x, rotation.y, rotation.z});
}

}  // namespace Camera
