// The camera's rotation between the plugin and the game: taken from the game's current state each
// frame, given back after a dialogue, and the aim derived from it.
#include <glm/common.hpp>

#include "camera/tavrune_camera.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_third_person_state.h"
#include "game/game_virtual.h"
#include "math/validity.h"

namespace Camera {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;
// The aim yaw on horseback stays within a quarter turn either side of the actor's heading.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kThreeQuarterTurns = 4.712389f;

void CallOperation14(TESCameraState* state) {
  Game::VirtualFunction<void (*)(TESCameraState*)>(state, TESCameraState::kOperation14Slot)(state);
}

}  // namespace

void TavruneCamera::SyncGameRotation(GamePlayerCamera* camera) {
  if (camera->currentState == nullptr) return;
  GameThirdPersonState* state = GameThirdPersonState::From(camera->currentState);

  if (config->compatACC && events.dialogueJustClosed) {
    // The game's state and the player take the rotation the camera had when the dialogue opened.
    GamePlayer* player = GamePlayer::Get();
    if (player == nullptr) return;
    const glm::quat q = rotation.GetQuaternion();
    const glm::vec4 quaternion(q.w, q.x, q.y, q.z);
    if (!Math::IsValid(quaternion) || !Math::IsValid(rotation.yaw) || !Math::IsValid(events.dialogueStartPitch)) return;
    for (int i = 0; i < 4; ++i) state->rotation[i] = quaternion[i];
    state->yaw80 = rotation.yaw;
    state->yaw7C = rotation.yaw;
    camera->yaw154 = rotation.yaw;
    player->actor.reference.rotation.x = events.dialogueStartPitch;
    return;
  }

  const std::uint8_t flag = state->flagDC;
  state->flagDC = 1;
  CallOperation14(camera->currentState);
  rotation.SetQuaternion(state->rotation);
  state->flagDC = flag;
  CallOperation14(camera->currentState);
}

glm::vec2 TavruneCamera::GetAimRotation(const GameActor* actor, const GamePlayerCamera* camera) const {
  const float heading = actor->reference.rotation.z;
  if (GameState::IsHorseback(actor, camera)) {
    const float base = heading + kPi;
    const float d = glm::clamp(glm::mod(rotation.yaw - base, kTwoPi), kQuarterTurn, kThreeQuarterTurns);
    return {rotation.pitch, base + d};
  }
  const TESCameraState* thirdPerson = camera->cameraStates[GamePlayerCamera::kThirdPersonSlot];
  if (thirdPerson != nullptr && GameThirdPersonState::From(thirdPerson)->flagDC != 0) return {rotation.pitch, heading};
  return {rotation.pitch, rotation.yaw};
}

}  // namespace Camera
