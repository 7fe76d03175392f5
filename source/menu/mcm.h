#pragma once
// The Papyrus natives of the in-game configuration menu.

struct GameScriptRegistry;

namespace MCM {

bool RegisterFunctions(GameScriptRegistry* registry);

}  // namespace MCM
