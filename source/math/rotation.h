#pragma once
// The camera's rotation. Pitch and yaw are what the camera works with; the quaternion is what the
// game exchanges. Setting the quaternion sets the angles, setting the angles leaves the quaternion
// alone, and the matrix is built from the angles only, once per change.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/game_matrix3.h"
#include "game/game_reference.h"

namespace Math {

struct Rotation {
  glm::quat quat{1.0f, 0.0f, 0.0f, 0.0f};
  float pitch = 0.0f;  // about x; positive looks down
  float yaw = 0.0f;    // about z; 0 looks along +y, growing towards +x
  glm::mat4 matrix{1.0f};
  bool dirty = true;  // `matrix` no longer follows the angles

  void SetEuler(float newPitch, float newYaw);
  void SetEulerFromObject(const GameReference& reference);
  void SetQuaternion(const glm::quat& q);
  // Four floats as the game keeps a quaternion: w, x, y, z.
  void SetQuaternion(const float* gameQuaternion);
  glm::quat GetQuaternion() const { return quat; }
  // Rz(-yaw) · Rx(-pitch), rebuilt only when an angle changed since the last call. It writes the
  // cache, so only the camera update calls it; the Present-time readers take the angles.
  glm::mat4 ToMatrix();
  GameMatrix3 ToGameMatrix3() const;
  glm::vec2 GetEuler() const { return {pitch, yaw}; }
  glm::vec3 GetEulerVec3() const { return {pitch, 0.0f, yaw}; }
  // glm's quaternion of (pitch, 0, yaw) as they stand, not turned round; `quat` stays as it is.
  glm::quat ComputeQuaternion() const;
  // `quat` := the quaternion that turns as ToMatrix does, the one SetQuaternion reads back.
  void StoreQuaternionFromEuler();
};

}  // namespace Math
