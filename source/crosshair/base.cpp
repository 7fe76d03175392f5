/*
 * Holds a crosshair's placement and derives its model matrix on demand. Setters only store and
 * mark, so several changes cost one rebuild, and GetTransform returns the old matrix until
 * UpdateTransform runs.
 */
#include "crosshair/base.h"

#include <glm/ext/matrix_transform.hpp>

#include "render/view_projection.h"

namespace Crosshair {

Base::~Base() = default;

void Base::SetPosition(const glm::vec3& newPosition) {
  position = newPosition;
  dirty = true;
}

void Base::SetRotation(const glm::vec3& newRotation) {
  rotation = newRotation;
  dirty = true;
}

void Base::SetScale(const glm::vec3& newScale) {
  scale = newScale;
  dirty = true;
}

void Base::UpdateTransform() {
  if (!dirty) return;
  transform = glm::mat4(1.0f);
  // Each call multiplies on the right, so moving comes first here to keep the position unscaled
  // and unturned.
  transform = glm::translate(transform, Render::ToRenderSpace(position));
  transform = glm::rotate(transform, rotation.y, glm::vec3(0.0f, 0.0f, 1.0f));
  transform = glm::rotate(transform, rotation.x, glm::vec3(1.0f, 0.0f, 0.0f));
  transform = glm::rotate(transform, rotation.z, glm::vec3(0.0f, 1.0f, 0.0f));
  transform = glm::scale(transform, scale);
  dirty = false;
}

}  // namespace Crosshair
