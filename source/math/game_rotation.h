#pragma once
// The camera's pitch and yaw as the game's 3×3 rotation, and back.

#include <glm/vec3.hpp>

#include "game/game_matrix3.h"

namespace Math {

GameMatrix3 ToGameMatrix3(float pitch, float yaw);
// (pitch, yaw, 0).
glm::vec3 MatrixToEuler(const GameMatrix3& m);

}  // namespace Math
