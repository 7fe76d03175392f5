/*
 * Lays out a camera on top of a scene node and computes its world-to-camera matrix from that
 * node's world rotation and position. Construction registers the object for casts and fills the
 * matrix once. Moving the node later leaves the stored matrix stale until the routine from
 * UpdateMatricesFunction runs on its address. WorldToCamera reads the stored floats back, while
 * WorldToCameraOf computes a matrix without touching any camera.
 */
#include "sim/game_scene_camera.h"

#include <cstring>
#include <type_traits>

#include "sim/game_object.h"
#include "sim/game_runtime_cast.h"

namespace sim {

namespace {

int matrixUpdates = 0;

void UpdateMatrices(void* camera) {
  ++matrixUpdates;
  const SceneObject& node = *reinterpret_cast<const SceneObject*>(camera);
  const Matrix4 matrix = SceneCamera::WorldToCameraOf(node.WorldRotation(), node.WorldPosition());
  for (std::size_t row = 0; row < 4; ++row)
    for (std::size_t column = 0; column < 4; ++column)
      FieldAt<float>(camera, SceneCamera::kWorldToCamera + 4 * (4 * row + column)) = matrix[row][column];
}

}  // namespace

SceneCamera::SceneCamera() {
  static_assert(std::is_standard_layout_v<SceneCamera>, "the camera's address must be its node's");
  RegisterCastTarget(Address(), kCameraRecord);
  UpdateMatrices(Address());
  --matrixUpdates;  // the game made it so; no call of the routine
}

SceneCamera::~SceneCamera() { UnregisterCastTarget(Address()); }

Matrix4 SceneCamera::WorldToCamera() const {
  Matrix4 matrix;
  for (std::size_t row = 0; row < 4; ++row)
    for (std::size_t column = 0; column < 4; ++column)
      matrix[row][column] = FieldAt<float>(node.Address(), kWorldToCamera + 4 * (4 * row + column));
  return matrix;
}

void SceneCamera::SetFrustum(const Frustum& frustum) {
  std::memcpy(static_cast<std::uint8_t*>(Address()) + kFrustum, &frustum, sizeof(frustum));
}

// A rotation's inverse is its transpose, so the fourth column is the transposed rotation applied
// to the negated position. With no rotation and position (10, 20, 30) it holds -10, -20, -30,
// which sends the camera's own position to the origin.
Matrix4 SceneCamera::WorldToCameraOf(const Rotation3& rotation, const Point& position) {
  const float p[3] = {position.x, position.y, position.z};
  Matrix4 matrix{};
  for (std::size_t row = 0; row < 3; ++row) {
    float translation = 0.0f;
    for (std::size_t column = 0; column < 3; ++column) {
      matrix[row][column] = rotation[column][row];
      translation -= rotation[column][row] * p[column];
    }
    matrix[row][3] = translation;
  }
  matrix[3] = {0.0f, 0.0f, 0.0f, 1.0f};
  return matrix;
}

void* SceneCamera::UpdateMatricesFunction() { return reinterpret_cast<void*>(&UpdateMatrices); }

int SceneCamera::MatrixUpdates() { return matrixUpdates; }

}  // namespace sim
