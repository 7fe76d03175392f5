// What the camera does with input and menu events, which reach it before the game.
#include <algorithm>

#include "camera/tavrune_camera.h"
#include "game/game_input_event.h"
#include "game/game_player.h"

namespace Camera {

namespace {

// Mouse buttons 0 to 6 share key codes with keys; as swap keys they are counted from 256.
constexpr std::uint32_t kLastMouseButton = 6;
constexpr std::uint32_t kMouseKeyBase = 256;
// Longer than this the key is being held, and the event is a repeat of the press.
constexpr float kPressHeldTime = 1e-6f;

}  // namespace

void TavruneCamera::OnKeyPress(const GameInputEvent* event) {
  std::uint32_t key = event->keyCode;
  if (key <= kLastMouseButton && event->device == GameInputEvent::kMouse) key += kMouseKeyBase;
  const std::int32_t swapKey = config->shoulderSwapKey;
  if (swapKey >= 0 && key == static_cast<std::uint32_t>(swapKey) && event->heldTime <= kPressHeldTime)
    shoulderSide = shoulderSide == 1 ? -1 : 1;
}

void TavruneCamera::OnTogglePOV(const GameInputEvent*) { povToggled = true; }

void TavruneCamera::OnMenuOpenClose(MenuKind kind, const GameMenuOpenCloseEvent* event) {
  if (kind == MenuKind::Dialogue) {
    if (dialogueOpen && !event->opening) dialogueJustClosed = true;
    dialogueOpen = event->opening;
    if (dialogueOpen && config->compatACC) dialogueStartPitch = GamePlayer::Get()->actor.reference.rotation.x;
    return;
  }
  const int count = loadingMenuCount + (event->opening ? 1 : -1);
  loadingMenuCount = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
}

}  // namespace Camera
