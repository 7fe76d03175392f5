#include "camera_states/base_camera_state.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/tavrune_camera.h"
#include "game/game_player.h"
#include "raycast/raycast.h"

namespace Camera::State {

namespace {

// The hull cast's radius, and the farthest the camera is pushed out from a hit.
constexpr float kTraceRadius = 15.0f;

}  // namespace

glm::vec3 BaseCameraState::GetCameraLocal() const { return camera->offsetCurrent; }

glm::vec3 BaseCameraState::GetWorldTarget(const GameActor* actor, const GamePlayerCamera* gameCamera) const {
  return camera->GetWorldTarget(actor, gameCamera);
}

glm::vec3 BaseCameraState::GetTransformedLocalPos() const { return camera->RotateOffset(GetCameraLocal()); }

const Config::UserConfig* BaseCameraState::GetConfig() const { return camera->config; }

const FrameSnapshot& BaseCameraState::GetLastFrame() const { return camera->lastFrame; }

GameState::CameraState BaseCameraState::GetCameraState() const { return camera->currentState; }

void BaseCameraState::CopyInterpolationStateTo(BaseCameraState* other) const {
  if (other == nullptr) return;
  other->positionTransition = positionTransition;
  other->wasInterpolating = wasInterpolating;
}

void BaseCameraState::PlaceCamera(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera) {
  const glm::vec3 cameraLocal = GetCameraLocal();
  const glm::vec3 worldTarget = GetWorldTarget(target, gameCamera);
  const glm::vec3 transformedLocalPos = GetTransformedLocalPos();
  // The collision ray starts at the followed point raised by the up offset.
  const glm::vec3 start = worldTarget + glm::vec3(0.0f, 0.0f, cameraLocal.z);
  const GameActor* playerActor = &player->actor;

  glm::vec3 preFinalPos;
  if (GetConfig()->separateLocalInterp) {
    // The followed point and the offset are smoothed apart; the lag of the point is limited, and the
    // offset added after.
    const glm::vec3 loc = InterpolateLocalOffset(transformedLocalPos);
    const FrameSnapshot& lastFrame = GetLastFrame();
    const glm::vec3 lastWorld = glm::vec3(lastFrame.worldPosition) - glm::vec3(lastFrame.localOffset);
    const float distance = glm::length(lastWorld - worldTarget);
    const glm::vec3 lerpedWorldPos = InterpolateWorldPosition(playerActor, lastWorld, worldTarget, distance);
    preFinalPos = ClampTargetPosition(target, worldTarget, lerpedWorldPos) + loc;
  } else {
    // The camera position is smoothed as a whole, at a rate set by the length of the offset.
    const glm::vec3 targetWorldPos = worldTarget + transformedLocalPos;
    const float distance = glm::length(targetWorldPos - worldTarget);
    const glm::vec3 lerpedWorldPos =
        InterpolateWorldPosition(playerActor, GetLastFrame().GetWorldPosition(), targetWorldPos, distance);
    preFinalPos = ClampCameraPosition(target, transformedLocalPos, worldTarget, lerpedWorldPos);
  }
  SetPosition(ApplyCollision(start, preFinalPos), player, gameCamera);
  UpdateCrosshair(player, gameCamera);
}

glm::vec3 BaseCameraState::ApplyCollision(const glm::vec3& start, const glm::vec3& end) const {
  const Raycast::RayResult result = Raycast::CastRay(glm::vec4(start, 0.0f), glm::vec4(end, 0.0f), kTraceRadius);
  if (!result.hit) return end;
  return glm::vec3(result.hitPos + result.rayNormal * std::min(result.rayLength, kTraceRadius));
}

void BaseCameraState::SetPosition(const glm::vec3& position, GamePlayer* player, GamePlayerCamera* gameCamera) {
  // A refused position leaves the game's state as the game had it, too.
  if (camera->SetCameraPosition(position, gameCamera)) UpdateGameThirdPersonState(player, gameCamera);
}

}  // namespace Camera::State
