#pragma once
// The camera controller: the one object that places the game's third-person camera, run by the
// per-frame hook around the game's own camera-state update, told of input and menus by the event hooks.

#include <cstdint>

#include "user_config.h"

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

  const Config::UserConfig* config;
  float dialogueStartPitch = 0.0f;
  bool povToggled = false;
  bool dialogueOpen = false;
  bool dialogueJustClosed = false;
  std::int32_t shoulderSide = 1;  // 1 right, -1 left: multiplies every side offset
  std::uint8_t loadingMenuCount = 0;
};

}  // namespace Camera
