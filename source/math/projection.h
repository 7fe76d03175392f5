#pragma once
// The view and projection matrices of the renderer, in the game's right-handed, z-up world.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "game/game_frustum.h"

namespace Math {

// View space: x to the right, y up, z forward along the line of sight.
glm::mat4 LookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up);
// fov is the horizontal field of view; depth runs from 0 at the near plane to 1 at the far plane.
glm::mat4 Perspective(float fov, float aspect, const GameFrustum& frustum);

}  // namespace Math
