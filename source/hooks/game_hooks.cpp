#include "hooks/game_hooks.h"

#include <array>
#include <cstring>
#include <utility>

#include "camera/tavrune_camera.h"
#include "dialogs.h"
#include "frame_timer.h"
#include "game/game_camera_state.h"
#include "game/game_input_event.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_player_controls.h"
#include "held_camera.h"
#include "hooks/aim_detours.h"

namespace Hooks {

namespace {

// The camera states whose update reaches the plugin, in the order they are hooked. Slots 4 and 8
// are left to the game.
constexpr std::array<std::size_t, 11> kHookedStateSlots = {
    GamePlayerCamera::kFirstPersonSlot, GamePlayerCamera::kThirdPersonSlot, GamePlayerCamera::kSlot12,
    GamePlayerCamera::kHorsebackSlot,   GamePlayerCamera::kSlot7,           GamePlayerCamera::kSlot2,
    GamePlayerCamera::kSlot3,           GamePlayerCamera::kSlot1,           GamePlayerCamera::kSlot5,
    GamePlayerCamera::kSlot11,          GamePlayerCamera::kTransitionSlot,
};
constexpr std::uint16_t kHandlerSlot = 1;
constexpr const char* kTogglePOVControl = "Toggle POV";

struct NamedMenu {
  const char* name;
  Camera::MenuKind kind;
};
constexpr NamedMenu kNamedMenus[] = {
    {"Dialogue Menu", Camera::MenuKind::Dialogue}, {"Loading Menu", Camera::MenuKind::Loading},
    {"Mist Menu", Camera::MenuKind::Mist},         {"Fader Menu", Camera::MenuKind::Fader},
    {"LoadWaitSpinner", Camera::MenuKind::LoadWaitSpinner},
};

using CameraStateUpdate = void (*)(TESCameraState*, GameCameraStateHolder*);
using TogglePOVHandlerFunction = bool (*)(GameTogglePOVHandler*, GameInputEvent*);
using MenuEventFunction = std::uint32_t (*)(GameMenuEventSink*, GameMenuOpenCloseEvent*, void*);

std::uint64_t AddressOf(auto function) { return reinterpret_cast<std::uint64_t>(function); }

// One slot of one object's table swapped, or the process ends with `failure`.
std::unique_ptr<VirtualTableSwap> SwapSlot(void* object, std::uint16_t slot, void* replacement, SlotMap* originals,
                                           const char* failure) {
  auto holder = std::make_unique<VirtualTableSwap>(reinterpret_cast<std::uint64_t>(object),
                                                   SlotMap{{slot, AddressOf(replacement)}}, originals);
  if (!holder->Hook()) FailFatally(failure);
  return holder;
}

}  // namespace

// The per-frame entry: one copy per hooked game slot, each reading only its own slot's original.
template <std::size_t kSlot>
void CameraStateUpdateHook(TESCameraState* self, GameCameraStateHolder* next) {
  FrameTimer::Tick();
  // The swap filled the map before this can run, and nothing changes it afterwards.
  static const auto gameUpdate =
      reinterpret_cast<CameraStateUpdate>(originalsCameraState[kSlot].at(TESCameraState::kUpdateSlot));
  GamePlayer* player = GamePlayer::Get();
  // Without a player there is nothing for the camera to follow: the game's camera runs as it would.
  if (player == nullptr) return gameUpdate(self, next);
  const Plugin::HeldCamera controller;
  GamePlayerCamera* gameCamera = GamePlayerCamera::Get();
  player->actor.reference.counted.IncRef();
  if (controller && controller->PreGameUpdate(player, gameCamera, next)) {
    player->actor.reference.counted.DecRef();
    return;
  }
  gameUpdate(self, next);
  if (controller) controller->UpdateCamera(player, gameCamera, next);
  player->actor.reference.counted.DecRef();
}

namespace {

// Each holder is a function-local static, made when the hooks go in, so that it is destroyed before
// every process-wide object (plugin.cpp).
template <std::size_t kIndex>
void HookCameraState(GamePlayerCamera* camera) {
  constexpr std::size_t slot = kHookedStateSlots[kIndex];
  static const std::unique_ptr<VirtualTableSwap> holder =
      HookVirtual(camera != nullptr ? camera->cameraStates[slot] : nullptr, TESCameraState::kUpdateSlot,
                  reinterpret_cast<void*>(&CameraStateUpdateHook<slot>), &originalsCameraState[slot]);
}

template <std::size_t... kIndex>
void HookCameraStates(GamePlayerCamera* camera, std::index_sequence<kIndex...>) {
  (HookCameraState<kIndex>(camera), ...);
}

}  // namespace

std::unique_ptr<VirtualTableSwap> HookVirtual(void* object, std::uint16_t slot, void* replacement, SlotMap* originals) {
  return SwapSlot(object, slot, replacement, originals,
                  "Failed to place detour on target virtual function(TESCameraState Update), this error is fatal.");
}

bool InstallGameHooks() {
  FrameTimer::Start();
  // The game has made every object below once a game is loaded or started; one it has not is a swap
  // that fails.
  GamePlayerControls* controls = GamePlayerControls::Get();
  togglePOVHook = SwapSlot(controls != nullptr ? controls->togglePOVHandler : nullptr, kHandlerSlot,
                           reinterpret_cast<void*>(TogglePOVHook), &originalsTogglePOV,
                           "Failed to place detour on target virtual function(togglePOVHandler), this error is fatal.");
  GamePlayer* player = GamePlayer::Get();
  menuOpenCloseHook = SwapSlot(player != nullptr ? player->MenuEventSink() : nullptr, kHandlerSlot,
                               reinterpret_cast<void*>(MenuOpenCloseHook), &originalsMenuOpenClose,
                               "Failed to place detour on target virtual function(menuOpenCloseEvent), this error is fatal.");
  HookCameraStates(GamePlayerCamera::Get(), std::make_index_sequence<kHookedStateSlots.size()>());
  return InstallAimDetours();
}

bool TogglePOVHook(GameTogglePOVHandler* self, GameInputEvent* event) {
  const Plugin::HeldCamera controller;
  if (event != nullptr && event->eventType == GameInputEvent::kButtonEvent) {
    // A name without text reads as the empty text: a key press like any other control's.
    const StringCache::Ref* name = event->ControlName();
    const bool togglesPOV = name != nullptr && std::strcmp(name->Data(), kTogglePOVControl) == 0;
    if (controller) {
      if (togglesPOV)
        controller->OnTogglePOV(event);
      else
        controller->OnKeyPress(event);
    }
  }
  return reinterpret_cast<TogglePOVHandlerFunction>(originalsTogglePOV.at(kHandlerSlot))(self, event);
}

std::uint32_t MenuOpenCloseHook(GameMenuEventSink* self, GameMenuOpenCloseEvent* event, void* dispatcher) {
  // The swapped table serves every sink of the class; only the player's reaches the camera. A name
  // without text reads as the empty text, which names no menu.
  const Plugin::HeldCamera controller;
  GamePlayer* player = GamePlayer::Get();
  if (event != nullptr && player != nullptr && self == player->MenuEventSink() && controller) {
    for (const NamedMenu& menu : kNamedMenus) {
      if (std::strcmp(event->menuName.Data(), menu.name) != 0) continue;
      controller->OnMenuOpenClose(menu.kind, event);
      break;
    }
  }
  return reinterpret_cast<MenuEventFunction>(originalsMenuOpenClose.at(kHandlerSlot))(self, event, dispatcher);
}

}  // namespace Hooks
