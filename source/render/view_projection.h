#pragma once
// The matrices of the frame's constant buffer, from the game camera's position, rotation and frustum,
// in render units: game units times 0.0142875.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/game_frustum.h"

namespace Render {

inline constexpr float kRenderUnitsPerGameUnit = 0.0142875f;

glm::vec3 ToRenderSpace(const glm::vec3& position);
// `rotation` is (pitch, yaw) in radians; the pitch is held just short of straight up or down, so the
// line of sight never meets the up vector.
glm::mat4 GetViewMatrix(const glm::vec3& position, const glm::vec2& rotation);
// The game's rendered field of view, in radians; 0 when the game's value cannot be found (then the
// projection places nothing on the screen).
float GetFOV();
// With the aspect of the window measured when rendering came up.
glm::mat4 GetProjectionMatrix(const GameFrustum& frustum);

}  // namespace Render
