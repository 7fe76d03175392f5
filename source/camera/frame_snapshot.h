#pragma once
// What the camera computed in one frame, kept for the current and the last frame; copied whole.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Camera {

struct FrameSnapshot {
  glm::vec4 targetPosition{0.0f};  // the followed actor's position
  glm::vec4 localOffset{0.0f};     // the rotated camera offset from the world target
  glm::vec4 worldPosition{0.0f};   // where the camera is rendered from
  glm::vec4 forward{0.0f};         // the followed actor's axes
  glm::vec4 right{0.0f};
  glm::vec4 up{0.0f};

  void SetLocalOffset(const glm::vec3& offset) { localOffset = glm::vec4(offset, 0.0f); }
};

}  // namespace Camera
