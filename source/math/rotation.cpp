#include "math/rotation.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "math/game_rotation.h"

namespace Math {

static_assert(sizeof(glm::quat) == 4 * sizeof(float), "the game's quaternions are copied as four floats");

void Rotation::SetEuler(float newPitch, float newYaw) {
  pitch = newPitch;
  yaw = newYaw;
  dirty = true;
}

void Rotation::SetEulerFromObject(const GameReference& reference) {
  SetEuler(reference.rotation.x, reference.rotation.z);
}

// The camera's angles turn the other way round than glm's: growing yaw turns clockwise seen from
// above (a negative turn about z, which glm calls roll), and positive pitch tips the view down (a
// negative turn about x).
void Rotation::SetQuaternion(const glm::quat& q) {
  quat = q;
  pitch = -glm::pitch(q);
  yaw = -glm::roll(q);
  dirty = true;
}

void Rotation::SetQuaternion(const float* gameQuaternion) { SetQuaternion(glm::make_quat(gameQuaternion)); }

glm::mat4 Rotation::ToMatrix() {
  if (dirty) {
    matrix = glm::rotate(glm::rotate(glm::mat4(1.0f), -yaw, glm::vec3(0.0f, 0.0f, 1.0f)), -pitch,
                         glm::vec3(1.0f, 0.0f, 0.0f));
    dirty = false;
  }
  return matrix;
}

GameMatrix3 Rotation::ToGameMatrix3() const { return Math::ToGameMatrix3(pitch, yaw); }

glm::quat Rotation::ComputeQuaternion() const { return glm::quat(GetEulerVec3()); }

void Rotation::StoreQuaternionFromEuler() { quat = glm::quat(glm::vec3(-pitch, 0.0f, -yaw)); }

}  // namespace Math
