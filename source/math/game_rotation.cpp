/*
 * Builds a game matrix from two angles in radians with glm turns, and reads a pitch and a yaw from
 * a matrix's entries.
 */
#include "math/game_rotation.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

namespace Math {

namespace {

constexpr glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

}  // namespace

GameMatrix3 ToGameMatrix3(float pitch, float yaw) {
  const float halfPi = glm::half_pi<float>();
  const glm::mat4 m = glm::rotate(glm::rotate(glm::rotate(glm::mat4(1.0f), -halfPi, xAxis), -pitch, yAxis),
                                  yaw - halfPi, zAxis);
  GameMatrix3 game;
  // Column i of m becomes row i. Zero pitch and yaw give the rows (0, 0, 1), (-1, 0, 0), (0, -1,
  // 0).
  for (int i = 0; i < 3; ++i) {
    game.entry[i][0] = -m[i][0];
    game.entry[i][1] = -m[i][1];
    game.entry[i][2] = m[i][2];
  }
  return game;
}

glm::vec3 MatrixToEuler(const GameMatrix3& m) {
  // The clamp keeps a rounding excess such as 1.0000001 from making asin return NaN.
  const float pitch = glm::asin(glm::clamp(-m.entry[2][1], -1.0f, 1.0f));
  // Negative entries take this branch too.
  const bool nearAxis = m.entry[0][0] <= 1e-7f || m.entry[2][2] <= 1e-7f;
  const float yaw = nearAxis ? glm::atan(m.entry[0][2], m.entry[1][2]) - glm::half_pi<float>()
                             : glm::atan(m.entry[0][0], m.entry[1][0]);
  return {pitch, yaw, 0.0f};
}

}  // namespace Math
