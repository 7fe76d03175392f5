#pragma once
// The game's camera object in the scene graph: a counted scene object that the type cast knows as a
// camera, with a world-to-camera matrix and a frustum, and the game's routine that recomputes the
// matrix from the object's world rotation and position.

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/game_scene.h"

namespace sim {

inline constexpr std::uint64_t kUpdateCameraMatricesId = 69271;

// Four rows of four floats.
using Matrix4 = std::array<std::array<float, 4>, 4>;

struct Frustum {
  float left, right, top, bottom, nearPlane, farPlane;
  std::uint32_t orthographic;
};
static_assert(sizeof(Frustum) == 28);

class SceneCamera {
 public:
  static constexpr std::size_t kWorldToCamera = 0x110;
  static constexpr std::size_t kFrustum = 0x150;

  SceneCamera();
  ~SceneCamera();
  SceneCamera(const SceneCamera&) = delete;
  SceneCamera& operator=(const SceneCamera&) = delete;

  SceneObject& Node() { return node; }
  const SceneObject& Node() const { return node; }
  void* Address() { return node.Address(); }
  Matrix4 WorldToCamera() const;
  void SetFrustum(const Frustum& frustum);

  // What the game's routine computes: the inverse of the placement, the rotation's rows as columns.
  static Matrix4 WorldToCameraOf(const Rotation3& rotation, const Point& position);
  static void* UpdateMatricesFunction();
  // How often the game's routine has run, on any camera.
  static int MatrixUpdates();

 private:
  SceneObject node;  // first: the camera's address is the node's
};

}  // namespace sim
