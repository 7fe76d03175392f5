#pragma once
// The plugin's share of the game's frame, input and menus: swapped entries in the virtual tables of
// the game's camera states, its toggle-POV input handler and the player's menu event sink.

#include <array>
#include <cstdint>
#include <memory>

#include "game/game_player_camera.h"
#include "hooks/virtual_table_swap.h"

struct GameCameraStateHolder;
struct GameInputEvent;
struct GameMenuEventSink;
struct GameMenuOpenCloseEvent;
struct GameTogglePOVHandler;
struct TESCameraState;

namespace Hooks {

// Defined with the other process-wide objects, in their order (plugin.cpp).
extern SlotMap originalsTogglePOV;
extern SlotMap originalsMenuOpenClose;
extern std::unique_ptr<VirtualTableSwap> togglePOVHook;
extern std::unique_ptr<VirtualTableSwap> menuOpenCloseHook;
// One per camera-state slot; only the hooked slots' are filled.
extern std::array<SlotMap, GamePlayerCamera::kStateCount> originalsCameraState;

// Installs every hook once, in a fixed order; every failure ends the process.
bool InstallGameHooks();
std::unique_ptr<VirtualTableSwap> HookVirtual(void* object, std::uint16_t slot, void* replacement, SlotMap* originals);

bool TogglePOVHook(GameTogglePOVHandler* self, GameInputEvent* event);
std::uint32_t MenuOpenCloseHook(GameMenuEventSink* self, GameMenuOpenCloseEvent* event, void* dispatcher);

}  // namespace Hooks
