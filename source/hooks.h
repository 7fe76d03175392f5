#pragma once
// The virtual-function hooks on the game's camera states, POV toggle and menu events.

namespace Hooks {

bool InstallGameHooks();

}  // namespace Hooks
