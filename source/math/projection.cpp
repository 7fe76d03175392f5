#include "math/projection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace Math {

// glm's left-handed view takes s = up × forward as its x axis, which in a right-handed world points
// to the left; turning that one row round keeps the screen's right on the world's right.
glm::mat4 LookAt(const glm::vec3& eye, const glm::vec3& center, const glm::vec3& up) {
  glm::mat4 view = glm::lookAtLH(eye, center, up);
  for (int column = 0; column < 4; ++column) view[column][0] = -view[column][0];
  return view;
}

// glm takes the vertical field of view; with an aspect of 1 both scales are the horizontal one's,
// and the vertical scale then grows by the aspect.
glm::mat4 Perspective(float fov, float aspect, const GameFrustum& frustum) {
  glm::mat4 projection = glm::perspectiveLH_ZO(fov, 1.0f, frustum.nearPlane, frustum.farPlane);
  projection[1][1] *= aspect;
  return projection;
}

}  // namespace Math
