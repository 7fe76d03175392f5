#pragma once
// The matrices of the frame's constant buffer, from the game camera's position, rotation and frustum,
// in render units: game units times 0.0142875.

#include <optional>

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
// frame's matrix is not finite and nothing is drawn).
float GetFOV();
// With the aspect of the window as last measured.
glm::mat4 GetProjectionMatrix(const GameFrustum& frustum);
// The projection times the view, or nothing when the product is not finite: a window without a size,
// no field of view from the game, a frustum without depth. The frustum of zeros that the camera holds
// before its first frame goes without a word; otherwise the log says so once each time the matrix
// stops being finite.
std::optional<glm::mat4> GetProjViewMatrix(const glm::vec3& position, const glm::vec2& rotation,
                                           const GameFrustum& frustum);

}  // namespace Render
