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
  if (swapKey >= 0 && key == static_cast<std::uint32_t>(swapKey) && event->heldTime <= kPressHeldTime) {
    const std::lock_guard<std::mutex> lock(eventsLock);
    pendingEvents.shoulderSide = pendingEvents.shoulderSide == 1 ? -1 : 1;
  }
}

void TavruneCamera::OnTogglePOV(const GameInputEvent*) {
  const std::lock_guard<std::mutex> lock(eventsLock);
  pendingEvents.povToggled = true;
}

void TavruneCamera::OnMenuOpenClose(MenuKind kind, const GameMenuOpenCloseEvent* event) {
  const std::lock_guard<std::mutex> lock(eventsLock);
  if (kind == MenuKind::Dialogue) {
    CameraEvents& pending = pendingEvents;
    if (pending.dialogueOpen && !event->opening) pending.dialogueJustClosed = true;
    pending.dialogueOpen = event->opening;
    if (pending.dialogueOpen && config->compatACC) {
      // Without a player there is no pitch to keep (and none to give back at the end).
      if (const GamePlayer* player = GamePlayer::Get()) pending.dialogueStartPitch = player->actor.reference.rotation.x;
    }
    return;
  }
  // Counted under the lock, one event at a time; the count itself is read without it.
  const int count = loadingMenuCount.load() + (event->opening ? 1 : -1);
  loadingMenuCount.store(static_cast<std::uint8_t>(std::clamp(count, 0, 255)));
}

CameraEvents TavruneCamera::PendingEvents() const {
  const std::lock_guard<std::mutex> lock(eventsLock);
  return pendingEvents;
}

void TavruneCamera::TakeEvents() {
  const std::lock_guard<std::mutex> lock(eventsLock);
  events = pendingEvents;
  pendingEvents.povToggled = false;
  pendingEvents.dialogueJustClosed = false;
}

}  // namespace Camera
