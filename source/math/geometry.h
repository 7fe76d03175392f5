#pragma once
// Vectors along an object's axes and points turned by the camera's angles.

#include <glm/vec3.hpp>

namespace Math {

// The axes are the rows of Rx(euler.x) · Ry(euler.y) · Rz(euler.z) (world x, y and z at zero
// rotation), and coef holds vec's components on them: vec = coef.x·forward + coef.y·right + coef.z·up.
void DecomposeVector(const glm::vec3& vec, const glm::vec3& euler, glm::vec3& forward, glm::vec3& right,
                     glm::vec3& up, glm::vec3& coef);

// Rz(-b) · Rx(-a) · point: (0, 1, 0) becomes the direction with pitch a and yaw b.
glm::vec3 RotatePoint(const glm::vec3& point, float a, float b);

}  // namespace Math
