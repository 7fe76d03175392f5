#pragma once
// What the camera computed in one frame, kept for the current and the last frame; copied whole.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/game_point3.h"

namespace Camera {

struct FrameSnapshot {
  glm::vec4 targetPosition{0.0f};  // the followed actor's position
  glm::vec4 localOffset{0.0f};     // the rotated camera offset from the world target
  glm::vec4 worldPosition{0.0f};   // where the camera is rendered from
  glm::vec4 forward{0.0f};         // the followed actor's axes
  glm::vec4 right{0.0f};
  glm::vec4 up{0.0f};

  // The position and the axes of the Euler rotation (about x, y, z).
  void SetTarget(const glm::vec3& position, const glm::vec3& euler);
  void SetTargetFromGame(const GamePoint3& position, const GamePoint3& rotation);
  void SetLocalOffset(const glm::vec3& offset) { localOffset = glm::vec4(offset, 0.0f); }
  void SetWorldPosition(const glm::vec3& position) { worldPosition = glm::vec4(position, 0.0f); }
  void SetWorldPositionFromGame(const GamePoint3& position) { SetWorldPosition({position.x, position.y, position.z}); }
  glm::vec3 GetWorldPosition() const { return glm::vec3(worldPosition); }
};

}  // namespace Camera
