/*
 * Splits vectors along rotated axes and turns points, with all angles in radians.
 */
#include "math/geometry.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/rotate_vector.hpp>
#include <glm/mat3x3.hpp>

namespace Math {

void DecomposeVector(const glm::vec3& vec, const glm::vec3& euler, glm::vec3& forward, glm::vec3& right,
                     glm::vec3& up, glm::vec3& coef) {
  const glm::mat3 axes(glm::eulerAngleXYZ(euler.x, euler.y, euler.z));
  forward = glm::row(axes, 0);
  right = glm::row(axes, 1);
  up = glm::row(axes, 2);
  // The rows are orthonormal, so each component is a plain dot product.
  coef = axes * vec;
}

glm::vec3 RotatePoint(const glm::vec3& point, float a, float b) {
  // The x turn goes first: (0, 1, 0) with a = 0, b = π/2 gives (1, 0, 0).
  return glm::rotateZ(glm::rotateX(point, -a), -b);
}

}  // namespace Math
