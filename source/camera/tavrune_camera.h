#pragma once
// The camera controller: the one object that places the game's third-person camera, run by the
// per-frame hook around the game's own camera-state update, told of input and menus by the event hooks.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "camera/frame_snapshot.h"
#include "camera/game_state.h"
#include "camera/transitions.h"
#include "config/user_config.h"
#include "game/game_actor.h"
#include "game/game_camera.h"
#include "game/game_frustum.h"
#include "kit/string_cache.h"
#include "math/rotation.h"

struct GameCameraStateHolder;
struct GameInputEvent;
struct GameMenuOpenCloseEvent;
struct GamePlayer;
struct GamePlayerCamera;
struct GameSceneObject;

namespace Crosshair {
class Manager;
}

namespace Render {
struct _D3DContext;
}

namespace Camera {

namespace State {
class BaseCameraState;
}

// The menus the menu hook reports, by the kind it passes.
enum class MenuKind : std::uint32_t {
  Dialogue = 1,
  Loading = 2,
  Mist = 3,
  Fader = 4,
  LoadWaitSpinner = 5,
};

// What the event handlers, on the game's input and interface thread, tell the camera's frame.
struct CameraEvents {
  bool povToggled = false;          // since the events were last taken
  bool dialogueOpen = false;        // "Dialogue Menu"
  bool dialogueJustClosed = false;  // since the events were last taken
  float dialogueStartPitch = 0.0f;  // the player's pitch when the dialogue opened (compatACC)
  std::int32_t shoulderSide = 1;    // 1 right, -1 left: multiplies every side offset
};

class TavruneCamera {
 public:
  static constexpr std::size_t kStateCount = 15;  // one entry per GameState::CameraState

  TavruneCamera();
  ~TavruneCamera();
  TavruneCamera(const TavruneCamera&) = delete;
  TavruneCamera& operator=(const TavruneCamera&) = delete;

  // True: the game's update of this state and UpdateCamera are skipped this frame (the hand-over from
  // horseback to third person, which this takes over).
  bool PreGameUpdate(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder* next);
  void UpdateCamera(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder* next);

  // The actor under the player's control unless that is the player's mount; else the player (null
  // when there is none).
  Game::Counted<GameActor> GetCameraTarget(const GamePlayerCamera* camera) const;
  // The actor's x and y with the height of the followed bone, or of the actor where it has none.
  glm::vec3 GetWorldTarget(const GameActor* actor, const GamePlayerCamera* camera) const;
  // The first bone of the followed-bone list the actor's 3D has.
  GameSceneObject* FindFollowBone(const GameActor* actor) const;
  // The first child of the camera root that is the game's camera object.
  Game::Counted<GameCamera> FindGameCamera(const GamePlayerCamera* camera) const;
  // Read on the Present thread too.
  bool IsDisabled() const { return loadingMenuCount.load() != 0; }

  // This frame's camera state; a change runs OnCameraStateTransition.
  GameState::CameraState UpdateCameraState(GamePlayer* player, GamePlayerCamera* camera);
  // Whether the game's camera is in one of its third-person modes.
  bool UpdateThirdPersonFlag(const GameActor* player, const GamePlayerCamera* camera);
  // Runs the player-action classification for this frame and records a change.
  GameState::PlayerAction UpdateActionState(const GameActor* player, const GamePlayerCamera* camera);
  void OnActionStateChanged(const GameActor* player, GameState::PlayerAction newAction,
                            GameState::PlayerAction oldAction);
  // An offset (side, distance, up) turned with the camera: side and distance rotate, up stays vertical.
  glm::vec3 RotateOffset(const glm::vec3& offset);
  // Where the camera would be with `offsetCurrent` and no smoothing.
  void ComputeCameraPosition(const GamePlayerCamera* camera, glm::vec3& world, glm::vec3& local);
  // Takes the camera's rotation from the game's current state (or, the frame a dialogue ends with
  // compatACC, gives it back to the game).
  void SyncGameRotation(GamePlayerCamera* camera);
  // (pitch, yaw) the player aims along, in radians.
  glm::vec2 GetAimRotation(const GameActor* actor, const GamePlayerCamera* camera) const;
  // The draw callback of the Present hook.
  void Render(Render::_D3DContext& context);
  GameState::CameraState GetCameraState() const { return currentState; }

  // The follow rate for this frame, eased: kind 1 is the separate height, kind 2 the separate local
  // offset, any other the main follow, whose rate grows with `value` (a distance).
  double GetInterpolationAlpha(float value, int kind) const;

  const Config::OffsetGroup* GetOffsetGroup(GameState::PlayerAction action) const;
  // The group's value for the player's weapon situation.
  float SelectSideOffset(const GameActor* player, const Config::OffsetGroup& group) const;
  float SelectUpOffset(const GameActor* player, const Config::OffsetGroup& group) const;
  float SelectZoomOffset(const GameActor* player, const Config::OffsetGroup& group) const;
  float SelectFOVOffset(const GameActor* player, const Config::OffsetGroup& group) const;
  // The offsets for this frame's camera state, action and `offsetGroup`; the side on `shoulderSide`.
  float GetCurrentSideOffset(const GameActor* player, const GamePlayerCamera* camera) const;
  float GetCurrentUpOffset(const GameActor* player) const;
  float GetCurrentZoomOffset(const GameActor* player) const;
  float GetCurrentFOVOffset(const GameActor* player) const;
  // The game's zoom in a slot above its minimum; 0 for an empty slot.
  float GetGameZoom(const GamePlayerCamera* camera, std::size_t slot) const;
  float GetZoomForState(const GamePlayerCamera* camera, GameState::CameraState state) const;
  // Negative: behind the followed point.
  float GetZoomDistance(const GamePlayerCamera* camera) const;
  // (side, distance, up, field of view).
  glm::vec4 GetCurrentCameraOffset(const GameActor* player, const GamePlayerCamera* camera) const;
  bool IsInterpolationEnabled(const GameActor* player) const;
  // (mins, maxs) of the camera's lag along the followed actor's three axes.
  std::pair<glm::vec3, glm::vec3> GetDistanceClamps() const;

  // The event handlers record what they are told for the next frame to take.
  void OnKeyPress(const GameInputEvent* event);
  void OnTogglePOV(const GameInputEvent* event);
  void OnMenuOpenClose(MenuKind kind, const GameMenuOpenCloseEvent* event);
  // What the handlers have recorded; the toggle and the dialogue's end only until a frame takes them.
  CameraEvents PendingEvents() const;
  void OnCameraStateTransition(GamePlayer* player, GamePlayerCamera* camera, GameState::CameraState newState,
                               GameState::CameraState oldState);
  // False when the position was refused (not finite): nothing was written to the game.
  bool SetCameraPosition(const glm::vec3& position, GamePlayerCamera* camera);
  void UpdateWorldToCamera();
  void ApplyFOVOffset(float offset);
  // The HUD crosshair shown at its own place and size.
  void ResetCrosshair();

  StringCache::Ref headBoneName;
  StringCache::Ref spineBoneName;  // followed on horseback
  const Config::UserConfig* config;
  GameActor* currentTarget = nullptr;  // valid only during UpdateCamera
  Game::Counted<GameCamera> cameraNode;
  std::unique_ptr<Crosshair::Manager> crosshairManager;
  std::array<std::unique_ptr<State::BaseCameraState>, kStateCount> cameraStates;
  GameState::CameraState currentState = GameState::CameraState::Unknown;
  GameState::CameraState lastState = GameState::CameraState::Unknown;
  GameState::PlayerAction currentActionState = GameState::PlayerAction::Slot12;
  GameState::PlayerAction lastActionState = GameState::PlayerAction::Slot12;
  Math::Rotation rotation;
  FrameSnapshot lastFrame;
  FrameSnapshot currentFrame;
  glm::vec3 gameCameraPosition{0.0f};  // the fallback position
  glm::mat4 worldToCamera{0.0f};       // the game's matrix for the camera's own rotation, as its 16 floats
  GameFrustum frustum{};
  float savedHorseValue = 0.0f;
  const Config::OffsetGroup* offsetGroup = nullptr;
  glm::vec3 offsetCurrent{0.0f};  // (side, distance, up) after their transitions
  float fovOffsetCurrent = 0.0f;
  Vec2Transition offsetTransition;  // (side, up)
  ScalarTransition zoomTransition;
  ScalarTransition fovTransition;
  bool initialized = false;
  bool thirdPersonActive = false;
  CameraEvents events;  // this frame's, as it took them
  // Open loading, mist, fader and spinner menus, 0 to 255.
  std::atomic<std::uint8_t> loadingMenuCount{0};

 private:
  // What the Present thread draws from: the camera's place, its (pitch, yaw) and the frustum as the last
  // camera update left them, handed over whole so that a draw never sees half of an update.
  struct RenderView {
    glm::vec3 position{0.0f};
    glm::vec2 rotation{0.0f};
    GameFrustum frustum{};
  };
  void PublishRenderView();

  // The hand-over's checks and copies; false when a game object it needs is missing.
  bool HandOverFromHorseback(const GameActor* player, GamePlayerCamera* camera, GameCameraStateHolder* next);
  // Whether this frame places the camera in `state` (and takes the game's rotation for it).
  bool DrivesCamera(GameState::CameraState state) const;
  // The camera jumps to the unsmoothed position of the current offsets, on the way into `newState`.
  void ResetToCurrentOffset(const GameActor* player, GamePlayerCamera* camera, GameState::CameraState newState);
  // The offsets' transitions end at `offset` (side, distance, up, field of view) at once, and the camera
  // jumps to its unsmoothed position.
  void SnapToOffset(const GamePlayerCamera* camera, const glm::vec4& offset);
  // Both snapshots at the unsmoothed position of `offsetCurrent`.
  void PlaceAtCurrentOffset(const GamePlayerCamera* camera);
  // Both snapshots take the position of the camera root.
  void FollowCameraRoot(const GamePlayerCamera* camera);

  // Taken once per frame, before the frame reads any: an event arriving while the frame runs is the
  // next frame's, whole, so it is neither lost to the end of this frame nor acted on by half of it.
  void TakeEvents();

  std::mutex renderViewLock;
  RenderView renderView;
  mutable std::mutex eventsLock;
  CameraEvents pendingEvents;
};

}  // namespace Camera
