// The camera's two per-frame entries around the game's own camera-state update.
#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "config/user_config.h"
#include "crosshair/manager.h"
#include "frame_timer.h"
#include "game/game_camera.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_scene_object.h"
#include "game/game_third_person_state.h"
#include "game/game_transition_state.h"
#include "render/d3d_context.h"

namespace Camera {

using GameState::CameraState;

// The offsets apply in the three states the camera places itself in; with compatACC the dialogue
// camera is the game's.
bool TavruneCamera::DrivesCamera(CameraState state) const {
  const bool offsetsApply = state == CameraState::Thirdperson || state == CameraState::ThirdpersonCombat ||
                            state == CameraState::Horseback;
  // This reads the copy TakeEvents made for this frame, so a menu event arriving mid-update cannot
  // change the answer. Both conditions must hold to yield the camera: on horseback with a dialogue
  // open, the result is still true while compatACC is off.
  return offsetsApply && !(config->compatACC && events.dialogueOpen);
}

bool TavruneCamera::PreGameUpdate(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder* next) {
  cameraNode.Reset();
  if (player == nullptr || camera == nullptr) return false;
  const GameActor* actor = &player->actor;
  // Tried before the node lookup, so a successful handover returns with cameraNode still empty.
  if (GameState::GetCameraState(actor, camera) == CameraState::Transition &&
      HandOverFromHorseback(actor, camera, next)) {
    return true;
  }
  cameraNode = FindGameCamera(camera);
  if (!cameraNode) return false;
  // Taken before the game's update runs; UpdateCamera falls back to this position when the camera
  // has no target.
  const GamePoint3& position = cameraNode.Get()->object.world.position;
  gameCameraPosition = {position.x, position.y, position.z};
  return false;
}

// Leaving horseback, the game's transition state would move the camera from the horse state's
// placement; the third-person state takes it over at once instead.
bool TavruneCamera::HandOverFromHorseback(const GameActor* player, GamePlayerCamera* camera,
                                          GameCameraStateHolder* next) {
  TESCameraState* transition = camera->cameraStates[GamePlayerCamera::kTransitionSlot];
  TESCameraState* horseState = camera->cameraStates[GamePlayerCamera::kHorsebackSlot];
  TESCameraState* thirdPersonState = camera->cameraStates[GamePlayerCamera::kThirdPersonSlot];
  if (transition == nullptr || horseState == nullptr || thirdPersonState == nullptr || next == nullptr) return false;
  const GameTransitionState* leaving = GameTransitionState::From(transition);
  // Only the horse to third-person transition qualifies; mounting, or any other pair of states,
  // stays with the game.
  if (leaving->fromState != horseState || leaving->toState != thirdPersonState) return false;
  if (config->compatIFPV && GameState::IsFaceNodeFlag0Set(player, camera)) return false;
  if (config->compatIC && GameState::IsFaceNodeFlag26Clear(player, camera)) return false;
  const GameThirdPersonState* horse = GameThirdPersonState::From(horseState);
  GameThirdPersonState* thirdPerson = GameThirdPersonState::From(thirdPersonState);
  GameSceneObject* positionNode = thirdPerson->positionNode;
  GameSceneObject* transformNode = thirdPerson->transformNode;
  // The last check that can refuse. Everything below writes to the game's objects, so a false
  // return leaves them as they were.
  if (positionNode == nullptr || transformNode == nullptr) return false;

  // The game's next state becomes the third-person state, counted as the holder counts.
  if (next->state != nullptr) CountOf(*next->state).DecRef();
  CountOf(*thirdPersonState).IncRef();
  next->state = thirdPersonState;

  thirdPerson->offsetCoefficientsCopy = horse->offsetCoefficientsCopy;
  thirdPerson->position = horse->position;
  thirdPerson->value84 = horse->value84;
  thirdPerson->currentZoom = horse->currentZoom;
  thirdPerson->value78 = horse->value78;
  thirdPerson->offsetCoefficients = horse->offsetCoefficients;
  transformNode->world = transformNode->previousWorld;

  currentFrame.SetWorldPositionFromGame(positionNode->world.position);
  currentFrame.SetLocalOffset(glm::vec3(0.0f));
  // Both frames now hold the same placement, so no movement is left between them for the next
  // update to carry on from.
  lastFrame = currentFrame;
  PublishRenderView();
  return true;
}

// Relies on the cameraNode found by PreGameUpdate in the same frame. Every return leaves it empty,
// so a node is never carried over into a later frame.
void TavruneCamera::UpdateCamera(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder*) {
  if (IsDisabled()) crosshairManager->InvalidateEnablement();
  if (!cameraNode) return;
  if (player == nullptr || camera == nullptr) {
    cameraNode.Reset();
    return;
  }
  const GameActor* actor = &player->actor;

  // refHandle keeps its counted reference until the function returns; currentTarget is only a
  // plain pointer to the same actor, which is why it is cleared at the end.
  Game::Counted<GameActor> refHandle = GetCameraTarget(camera);
  currentTarget = refHandle.Get();
  if (currentTarget == nullptr) {
    lastFrame.SetWorldPosition(gameCameraPosition);
    currentFrame.SetWorldPosition(gameCameraPosition);
    PublishRenderView();
    cameraNode.Reset();
    return;
  }
  // Taking the events clears the one-shot flags, so it waits until a target is known. On frames
  // that returned earlier, a POV toggle or a closed dialogue stays pending.
  TakeEvents();

  if (Render::HasContext() && config->useWorldCrosshair) crosshairManager->SetCrosshairType(config->worldCrosshairType);

  // The order matters: UpdateActionState passes currentState and thirdPersonActive on to
  // GetPlayerAction, and the resulting action then picks the offset group.
  const CameraState state = UpdateCameraState(player, camera);
  UpdateThirdPersonFlag(actor, camera);
  const GameState::PlayerAction action = UpdateActionState(actor, camera);
  offsetGroup = GetOffsetGroup(action);
  const glm::vec4 currentOffset = GetCurrentCameraOffset(actor, camera);
  const double now = FrameTimer::CurrentTime();
  // The offset is packed as x side, y distance, z up, w FOV. For example (30, -50, 10, 5) gives
  // side and up (30, 10), distance -50 and FOV offset 5.
  const glm::vec2 sideAndUp(currentOffset.x, currentOffset.z);
  const float distance = currentOffset.y;
  const float fovOffset = currentOffset.w;

  if (events.dialogueJustClosed && config->compatACC) {
    // Back from a dialogue the camera takes up the new offsets at once.
    SnapToOffset(camera, currentOffset);
  } else {
    currentFrame.SetTargetFromGame(currentTarget->reference.position, currentTarget->reference.rotation);
  }

  frustum = cameraNode.Get()->frustum;

  if (!initialized) {
    PlaceAtCurrentOffset(camera);
    initialized = true;
  }
  lastFrame = currentFrame;

  if (!DrivesCamera(state)) {
    // The transitions are not advanced here; they keep their values until the camera drives again.
    ApplyFOVOffset(0.0f);
  } else {
    UpdateTransition(now, config->enableOffsetInterpolation, config->offsetInterpDurationSecs, config->offsetScalar,
                     offsetTransition, sideAndUp);
    if (events.povToggled) {
      // With start, target and current all equal there is nothing left to ease, so the zoom jumps
      // to the new distance while side, up and FOV still ease.
      zoomTransition.start = zoomTransition.target = zoomTransition.current = distance;
    } else {
      UpdateTransition(now, config->enableZoomInterpolation, config->zoomInterpDurationSecs, config->zoomScalar,
                       zoomTransition, distance);
    }
    UpdateTransition(now, config->enableFOVInterpolation, config->fovInterpDurationSecs, config->fovScalar,
                     fovTransition, fovOffset);
    // Back to side, distance, up order: the up value is the y of the two-component transition.
    offsetCurrent = {offsetTransition.current.x, zoomTransition.current, offsetTransition.current.y};
    fovOffsetCurrent = fovTransition.current;
    ApplyFOVOffset(fovOffsetCurrent);
    SyncGameRotation(camera);
    // The state's enum value is the index. DrivesCamera has narrowed it to 1, 2 or 11, so those
    // entries must be filled.
    cameraStates[static_cast<std::size_t>(state)]->Update(player, currentTarget, camera);
  }

  PublishRenderView();
  cameraNode.Reset();
  currentTarget = nullptr;
}

}  // namespace Camera
