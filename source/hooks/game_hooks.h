#pragma once
// The plugin's share of the game's frame, input and menus: swapped entries in the virtual tables of
// the game's camera states, its toggle-POV input handler and the player's menu event sink.

#include <cstdint>
#include <memory>

#include "hooks/virtual_table_swap.h"

struct GameCameraStateHolder;
struct GameInputEvent;
struct GameMenuEventSink;
struct GameMenuOpenCloseEvent;
struct GameTogglePOVHandler;
struct TESCameraState;

namespace Hooks {

extern SlotMap originalsTogglePOV;
extern SlotMap originalsMenuOpenClose;
extern std::unique_ptr<VirtualTableSwap> togglePOVHook;
extern std::unique_ptr<VirtualTableSwap> menuOpenCloseHook;

// Installs every hook once, in a fixed order; every failure ends the process.
bool InstallGameHooks();
std::unique_ptr<VirtualTableSwap> HookVirtual(void* object, std::uint16_t slot, void* replacement, SlotMap* originals);

bool TogglePOVHook(GameTogglePOVHandler* self, GameInputEvent* event);
std::uint32_t MenuOpenCloseHook(GameMenuEventSink* self, GameMenuOpenCloseEvent* event, void* dispatcher);

}  // namespace Hooks
