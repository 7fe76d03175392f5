#pragma once
// What the camera-state objects share: the placement of the camera in one frame (the followed point,
// the rotated offset, the smoothing, the limits on the lag, the collision), its write-back into the
// game, the crosshair's update, and the hand-over of the smoothing between states.

#include <glm/vec3.hpp>

#include "camera/frame_snapshot.h"
#include "camera/game_state.h"
#include "camera/transitions.h"
#include "config/user_config.h"

struct GameActor;
struct GamePlayer;
struct GamePlayerCamera;

namespace Camera {

class TavruneCamera;

namespace State {

class BaseCameraState {
 public:
  explicit BaseCameraState(TavruneCamera* camera) : camera(camera) {}
  virtual ~BaseCameraState() = default;
  BaseCameraState(const BaseCameraState&) = delete;
  BaseCameraState& operator=(const BaseCameraState&) = delete;

  // The camera state begins, coming from `fromState`'s object (null where that state has none).
  virtual void OnBegin(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera,
                       BaseCameraState* fromState) = 0;
  // The camera state ends, going to `toState`'s object (null where that state has none).
  virtual void OnEnd(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera, BaseCameraState* toState) = 0;
  // Places the camera for this frame.
  virtual void Update(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera) = 0;

  // (side, distance, up) after their transitions.
  glm::vec3 GetCameraLocal() const;
  glm::vec3 GetWorldTarget(const GameActor* actor, const GamePlayerCamera* gameCamera) const;
  // The offset turned with the camera: side and distance rotate, the up offset stays vertical.
  glm::vec3 GetTransformedLocalPos() const;
  const Config::UserConfig* GetConfig() const;
  const FrameSnapshot& GetLastFrame() const;
  GameState::CameraState GetCameraState() const;
  // `other` (when there is one) goes on with this object's ease-back and its smoothing flag.
  void CopyInterpolationStateTo(BaseCameraState* other) const;

  // Smoothed from `from` towards `to` while the situation's interpolation is on; once it goes off,
  // eased back to `to` over two seconds instead of jumping there.
  glm::vec3 InterpolateWorldPosition(const GameActor* player, const glm::vec3& from, const glm::vec3& to,
                                     float distance);
  // Smooths the rotated offset apart from the followed point; also records it as this frame's.
  glm::vec3 InterpolateLocalOffset(const glm::vec3& input);

  // Limits the lag of the smoothed camera behind where it would be unsmoothed, per axis of the target.
  glm::vec3 ClampCameraPosition(const GameActor* target, const glm::vec3& transformedLocalPos,
                                const glm::vec3& worldTarget, const glm::vec3& lerped) const;
  // The same for the smoothed followed point.
  glm::vec3 ClampTargetPosition(const GameActor* target, const glm::vec3& worldTarget,
                                const glm::vec3& lerpedTarget) const;

  // `end`, or in front of what lies between `start` and it: the hit point pushed out along the hit
  // normal by at most the cast's radius.
  glm::vec3 ApplyCollision(const glm::vec3& start, const glm::vec3& end) const;
  // The camera's position into the game, and with it the game's third-person state.
  void SetPosition(const glm::vec3& position, GamePlayer* player, GamePlayerCamera* gameCamera);
  // The game's current state learns the camera's rotation and where the camera stands from the
  // followed point, along the camera's axes.
  void UpdateGameThirdPersonState(GamePlayer* player, GamePlayerCamera* gameCamera);
  // Shows, hides or hands over the HUD crosshair for the player's weapon situation.
  void UpdateCrosshair(GamePlayer* player, GamePlayerCamera* gameCamera);
  void Update3DCrosshair(GamePlayer* player, GamePlayerCamera* gameCamera);

 protected:
  // The frame's placement, in the order the three driven states share.
  void PlaceCamera(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera);

  TavruneCamera* camera;
  PositionTransition positionTransition;
  bool wasInterpolating = false;
};

}  // namespace State
}  // namespace Camera
