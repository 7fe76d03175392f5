#pragma once
// The camera controller: the one object that places the game's third-person camera, run by the
// per-frame hook around the game's own camera-state update, told of input and menus by the event hooks.

#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "camera/frame_snapshot.h"
#include "camera/game_state.h"
#include "config/user_config.h"

struct GameActor;
struct GameCameraStateHolder;
struct GameInputEvent;
struct GameMenuOpenCloseEvent;
struct GamePlayer;
struct GamePlayerCamera;

namespace Camera {

// The menus the menu hook reports, by the kind it passes.
enum class MenuKind : std::uint32_t {
  Dialogue = 1,
  Loading = 2,
  Mist = 3,
  Fader = 4,
  LoadWaitSpinner = 5,
};

class TavruneCamera {
 public:
  TavruneCamera();

  // True: the game's update of this state and UpdateCamera are skipped this frame.
  bool PreGameUpdate(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder* next);
  void UpdateCamera(GamePlayer* player, GamePlayerCamera* camera, GameCameraStateHolder* next);

  void OnKeyPress(const GameInputEvent* event);
  void OnTogglePOV(const GameInputEvent* event);
  void OnMenuOpenClose(MenuKind kind, const GameMenuOpenCloseEvent* event);

  bool IsDisabled() const { return loadingMenuCount != 0; }

  // Runs the player-action classification for this frame and records a change.
  GameState::PlayerAction UpdateActionState(const GameActor* player, const GamePlayerCamera* camera);
  void OnActionStateChanged(const GameActor* player, GameState::PlayerAction newAction,
                            GameState::PlayerAction oldAction);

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

  const Config::UserConfig* config;
  GameState::CameraState currentState = GameState::CameraState::Unknown;
  GameState::PlayerAction currentActionState = GameState::PlayerAction::Slot12;
  GameState::PlayerAction lastActionState = GameState::PlayerAction::Slot12;
  FrameSnapshot lastFrame;
  FrameSnapshot currentFrame;
  float dialogueStartPitch = 0.0f;
  const Config::OffsetGroup* offsetGroup = nullptr;
  bool thirdPersonActive = false;
  bool povToggled = false;
  bool dialogueOpen = false;
  bool dialogueJustClosed = false;
  std::int32_t shoulderSide = 1;  // 1 right, -1 left: multiplies every side offset
  std::uint8_t loadingMenuCount = 0;
};

}  // namespace Camera
