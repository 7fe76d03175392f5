#pragma once
// A world point projected by the game, through the game's own world-to-camera matrix, into the
// rectangle from (-1, -1) to (1, 1).

#include <glm/vec3.hpp>

namespace Math {

glm::vec3 WorldToScreen(const glm::vec3& point);

}  // namespace Math
