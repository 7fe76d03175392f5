/*
 * Copies the plugin's camera placement into the game's own third-person state: the rotation as a
 * quaternion, the yaw, and the displacement from the followed point as three coefficients along
 * the camera's axes. Everything is computed and checked before the first write, so a value that is
 * not finite leaves the game's state wholly as it was.
 */
#include <glm/vec4.hpp>

#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_third_person_state.h"
#include "math/geometry.h"
#include "math/validity.h"

namespace Camera::State {

void BaseCameraState::UpdateGameThirdPersonState(GamePlayer* player, GamePlayerCamera* gameCamera) {
  if (gameCamera->currentState == nullptr) return;
  GameThirdPersonState* state = GameThirdPersonState::From(gameCamera->currentState);
  const Math::Rotation& rotation = camera->rotation;

  glm::vec3 forward, side, up, coef;
  // Roll is taken as zero, so the axes follow pitch and yaw alone.
  Math::DecomposeVector(camera->currentFrame.GetWorldPosition() - GetWorldTarget(camera->currentTarget, gameCamera),
                        glm::vec3(rotation.pitch, 0.0f, rotation.yaw), forward, side, up, coef);
  // While a bow is aimed in combat the game's state keeps the camera on its followed point.
  const bool bowAimed =
      camera->currentState == GameState::CameraState::ThirdpersonCombat && GameState::IsBowAiming(&player->actor);
  const glm::vec3 offset = bowAimed ? glm::vec3(0.0f) : coef;
  const glm::quat quaternion = rotation.GetQuaternion();
  // Packed with w first, the order in which the loop below fills the game's array.
  const glm::vec4 quaternionFloats(quaternion.w, quaternion.x, quaternion.y, quaternion.z);
  // Nothing that is not finite goes into the game.
  if (!Math::IsValid(quaternionFloats) || !Math::IsValid(rotation.yaw) || !Math::IsValid(offset)) return;

  for (int i = 0; i < 4; ++i) state->rotation[i] = quaternionFloats[i];
  state->yaw7C = rotation.yaw;
  state->yaw80 = rotation.yaw;
  state->offsetCoefficients = {offset.x, offset.y, offset.z};
  state->offsetCoefficientsCopy = state->offsetCoefficients;
}

}  // namespace Camera::State
