// The camera's results written into the game's camera objects: its position, the world-to-camera
// matrix of its rotation, and the field of view. Nothing that is not finite is ever written.
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "camera/tavrune_camera.h"
#include "game/game_camera.h"
#include "game/game_camera_root.h"
#include "game/game_matrix3.h"
#include "game/game_player_camera.h"
#include "game/game_third_person_state.h"
#include "math/validity.h"

namespace Camera {

namespace {

// The game's sum of field of view and its extra value stays within these, in degrees.
constexpr float kNarrowestFieldOfView = 10.0f;
constexpr float kWidestFieldOfView = 170.0f;

bool IsValid(const GameMatrix3& matrix) {
  for (const auto& row : matrix.entry) {
    if (!Math::IsValid(glm::vec3(row[0], row[1], row[2]))) return false;
  }
  return true;
}

}  // namespace

bool TavruneCamera::SetCameraPosition(const glm::vec3& position, GamePlayerCamera* camera) {
  currentFrame.SetWorldPosition(position);
  if (!Math::IsValid(position) || !cameraNode) {
    lastFrame.SetWorldPosition(gameCameraPosition);
    currentFrame.SetWorldPosition(gameCameraPosition);
    return false;
  }
  const GamePoint3 point{position.x, position.y, position.z};
  cameraNode.Get()->object.world.position = point;
  if (GameCameraRoot* root = camera->cameraRoot) {
    root->object.world.position = point;
    root->object.localPosition = point;
  }
  if ((currentState == GameState::CameraState::Thirdperson ||
       currentState == GameState::CameraState::ThirdpersonCombat) &&
      camera->currentState != nullptr) {
    GameThirdPersonState::From(camera->currentState)->position = point;
  }
  UpdateWorldToCamera();
  return true;
}

// The game's matrices follow the camera object's rotation, which the game keeps its own: the matrix
// for the plugin's rotation is computed on the side, and the game's rotation put back.
void TavruneCamera::UpdateWorldToCamera() {
  GameCamera* gameCamera = cameraNode.Get();
  const GameMatrix3 cameraRotation = rotation.ToGameMatrix3();
  if (gameCamera == nullptr || !IsValid(cameraRotation)) return;
  const GameMatrix3 lastRotation = gameCamera->object.world.rotation;
  gameCamera->object.world.rotation = cameraRotation;
  if (!Game::UpdateCameraMatrices(gameCamera)) {
    gameCamera->object.world.rotation = lastRotation;
    return;
  }
  static_assert(sizeof(worldToCamera) == sizeof(gameCamera->worldToCamera), "copied as the game's 16 floats");
  std::memcpy(glm::value_ptr(worldToCamera), &gameCamera->worldToCamera, sizeof(worldToCamera));
  gameCamera->object.world.rotation = lastRotation;
  Game::UpdateCameraMatrices(gameCamera);
}

void TavruneCamera::ApplyFOVOffset(float offset) {
  const GamePlayerCamera* camera = GamePlayerCamera::Get();
  float* extra = Game::ExtraFieldOfView();
  if (camera == nullptr || extra == nullptr) return;
  const float base = camera->fieldOfView;
  // A comparison with NaN is false: a non-finite value would pass both range tests below.
  if (!Math::IsValid(offset) || !Math::IsValid(base) || !Math::IsValid(*extra)) return;
  const float sum = base + *extra;
  if (sum >= kWidestFieldOfView || sum <= kNarrowestFieldOfView) return;
  const float next = base + (*extra + offset);
  float d = offset;
  if (next > kWidestFieldOfView) {
    d -= next - kWidestFieldOfView;
  } else if (next < kNarrowestFieldOfView) {
    d += kNarrowestFieldOfView - next;
  }
  *extra += d;
}

}  // namespace Camera
