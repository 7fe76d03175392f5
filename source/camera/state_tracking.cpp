// Which of the game's camera modes the camera is in, and what a change of mode does to the camera.
#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "crosshair/manager.h"
#include "game/game_camera_root.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_slot3_state.h"
#include "game/game_third_person_state.h"
#include "math/validity.h"

namespace Camera {

namespace {

using GameState::CameraState;

// compatIC: another plugin's first-person view shows itself by the face node losing flag 26.
bool OtherFirstPersonView(const Config::UserConfig& settings, const GameActor* player, const GamePlayerCamera* camera) {
  // The face is read only with compatIC on. A player without 3D or a face node does not count as
  // such a view, because the flag test is then false.
  return settings.compatIC && GameState::IsFaceNodeFlag26Clear(player, camera);
}

CameraState ClassifyCameraState(const Config::UserConfig& settings, const GameActor* player,
                                const GamePlayerCamera* camera) {
  // Sitting is settled before the game's state is classified. Horseback and slot 12 are left out
  // because the second test handles them under its own condition, compatIFPV.
  if (OtherFirstPersonView(settings, player, camera) && !GameState::IsHorseback(player, camera) &&
      !GameState::IsInSlot12(camera) && GameState::IsSitting(player) && !GameState::IsSitStateHigh(player)) {
    return CameraState::FirstPerson;
  }
  const CameraState state = GameState::GetCameraState(player, camera);
  // With compatIFPV on, riding and slot 12 keep their own states even when the face flag is clear.
  if ((state == CameraState::Horseback || state == CameraState::Slot12) && !settings.compatIFPV &&
      camera->currentState != nullptr && OtherFirstPersonView(settings, player, camera)) {
    return CameraState::FirstPerson;
  }
  return state;
}

// Null when the game has no state in the horseback slot; the callers then skip saving or
// restoring.
GameHorseState* HorseState(GamePlayerCamera* camera) {
  TESCameraState* state = camera->cameraStates[GamePlayerCamera::kHorsebackSlot];
  return state != nullptr ? GameHorseState::From(state) : nullptr;
}

}  // namespace

GameState::CameraState TavruneCamera::UpdateCameraState(GamePlayer* player, GamePlayerCamera* camera) {
  const CameraState state = ClassifyCameraState(*config, &player->actor, camera);
  if (state != currentState) {
    // Both members change before the transition runs, because ResetToCurrentOffset reads
    // currentState through the offset getters. Called earlier, it would place the camera by the
    // state being left. While the state stays the same, lastState keeps the previous different
    // one.
    lastState = currentState;
    currentState = state;
    OnCameraStateTransition(player, camera, state, lastState);
  }
  return state;
}

bool TavruneCamera::UpdateThirdPersonFlag(const GameActor* player, const GamePlayerCamera* camera) {
  // These modes are told by the game's current slot alone; the others are asked through GameState
  // below. The result is stored as well as returned.
  constexpr std::size_t kThirdPersonSlots[] = {GamePlayerCamera::kSlot1,  GamePlayerCamera::kTransitionSlot,
                                               GamePlayerCamera::kSlot8,  GamePlayerCamera::kSlot2,
                                               GamePlayerCamera::kSlot11, GamePlayerCamera::kSlot5};
  bool active = false;
  for (const std::size_t slot : kThirdPersonSlots) active = active || camera->IsCurrent(slot);
  thirdPersonActive = active || GameState::IsHorseback(player, camera) || GameState::IsInSlot12(camera) ||
                      GameState::IsThirdPerson(player, camera);
  return thirdPersonActive;
}

void TavruneCamera::OnCameraStateTransition(GamePlayer* player, GamePlayerCamera* camera, CameraState newState,
                                            CameraState oldState) {
  State::BaseCameraState* fromObj = cameraStates[static_cast<std::size_t>(oldState)].get();
  State::BaseCameraState* toObj = cameraStates[static_cast<std::size_t>(newState)].get();
  const GameActor* actor = &player->actor;

  switch (oldState) {
    case CameraState::FirstPerson:
    case CameraState::Slot8:
      ResetToCurrentOffset(actor, camera, newState);
      break;
    case CameraState::Thirdperson:
    case CameraState::ThirdpersonCombat:
      if (fromObj != nullptr) fromObj->OnEnd(player, currentTarget, camera, toObj);
      break;
    case CameraState::Slot7:
    case CameraState::Transition:
      break;
    case CameraState::Horseback:
      if (fromObj != nullptr) fromObj->OnEnd(player, currentTarget, camera, toObj);
      if (newState == CameraState::Slot7) {
        // The game loses this value on the visit to slot 7; it gets it back on the return.
        if (GameHorseState* horse = HorseState(camera)) savedHorseValue = horse->valueEC;
      } else if (newState == CameraState::Thirdperson) {
        ResetToCurrentOffset(actor, camera, newState);
      }
      break;
    default:
      FollowCameraRoot(camera);
      break;
  }

  switch (newState) {
    case CameraState::Thirdperson:
    case CameraState::ThirdpersonCombat:
      if (toObj != nullptr) toObj->OnBegin(player, currentTarget, camera, fromObj);
      return;
    case CameraState::Horseback:
      if (toObj != nullptr) toObj->OnBegin(player, currentTarget, camera, fromObj);
      if (oldState == CameraState::Slot7) {
        if (GameHorseState* horse = HorseState(camera)) horse->valueEC = savedHorseValue;
      }
      return;
    case CameraState::Slot3:
      // The state starts where the camera was, turned as the camera was.
      if (camera->currentState != nullptr) {
        GameSlot3State* slot3 = GameSlot3State::From(camera->currentState);
        const glm::vec3 position = lastFrame.GetWorldPosition();
        if (Math::IsValid(position)) slot3->position = {position.x, position.y, position.z};
        const glm::quat q = rotation.GetQuaternion();
        const float quaternion[4] = {q.w, q.x, q.y, q.z};
        if (Math::IsValid(glm::vec4(q.w, q.x, q.y, q.z))) Game::SetSlot3Rotation(slot3, quaternion);
      }
      ResetCrosshair();
      return;
    default:
      ResetCrosshair();
      return;
  }
}

void TavruneCamera::ResetToCurrentOffset(const GameActor* player, GamePlayerCamera* camera, CameraState newState) {
  // The jump is to the offset turned as the camera will be turned this frame; the rotation held from
  // before (none yet, or the one left when first person began) would put it elsewhere.
  if (DrivesCamera(newState)) SyncGameRotation(camera);
  UpdateThirdPersonFlag(player, camera);
  offsetGroup = GetOffsetGroup(UpdateActionState(player, camera));
  SnapToOffset(camera, GetCurrentCameraOffset(player, camera));
}

void TavruneCamera::SnapToOffset(const GamePlayerCamera* camera, const glm::vec4& offset) {
  offsetTransition.start = offsetTransition.current = glm::vec2(offset.x, offset.z);
  zoomTransition.start = zoomTransition.current = offset.y;
  fovTransition.start = fovTransition.current = offset.w;
  // The position below is computed from these: until the frame's transitions run, they would still
  // hold the offsets from before the jump.
  offsetCurrent = glm::vec3(offset);
  fovOffsetCurrent = offset.w;
  PlaceAtCurrentOffset(camera);
}

// Runs on entering any state but Thirdperson, ThirdpersonCombat and Horseback.
void TavruneCamera::ResetCrosshair() {
  crosshairManager->SetCrosshairEnabled(true);
  crosshairManager->ResetCrosshairPosition();
  crosshairManager->ResetCrosshairSize();
}

void TavruneCamera::FollowCameraRoot(const GamePlayerCamera* camera) {
  if (camera->cameraRoot == nullptr) return;
  currentFrame.SetWorldPositionFromGame(camera->cameraRoot->object.world.position);
  // Only the world position is carried over; the local offset of lastFrame stays. Without a camera
  // root neither frame changes.
  lastFrame.worldPosition = currentFrame.worldPosition;
}

}  // namespace Camera
