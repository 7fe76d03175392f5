#pragma once
// The game's camera object in the scene graph, counted like every scene object: its world placement,
// the world-to-camera matrix the game derives from it, and its frustum.

#include <cstddef>
#include <cstdint>

#include "game/game_frustum.h"
#include "game/game_matrix4.h"
#include "game/game_scene_object.h"
#include "offsets/address_database.h"

struct GameCamera {
  GameSceneObject object;
  std::uint8_t unknown100[0x110 - sizeof(GameSceneObject)];
  GameMatrix4 worldToCamera;
  GameFrustum frustum;

  // The game's routine that recomputes the camera's matrices from its world placement.
  static constexpr std::uint64_t kUpdateMatricesId = 69271;
};
static_assert(offsetof(GameCamera, object.world) == 0x7C);
static_assert(offsetof(GameCamera, worldToCamera) == 0x110);
static_assert(offsetof(GameCamera, frustum) == 0x150);

inline GameCountedObject& CountOf(GameCamera& camera) { return camera.object.counted; }

namespace Game {

// False when the database lacks the routine: nothing was recomputed.
inline bool UpdateCameraMatrices(GameCamera* camera) {
  using Routine = void (*)(GameCamera * camera);
  static const Routine routine = Offsets::AddressOfId<Routine>(GameCamera::kUpdateMatricesId);
  if (routine == nullptr) return false;
  routine(camera);
  return true;
}

}  // namespace Game
