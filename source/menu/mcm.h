#pragma once
// The twelve Papyrus natives of the in-game configuration menu, in the script class "TavruneMCM": the
// get and set natives of the four value types, which find a setting by its text key in the key tables,
// and the preset and reset natives.

struct GameScriptRegistry;

namespace MCM {

// Hands the twelve natives to the script machine's registry, in order, once per game process. A native
// whose object the game's heap cannot supply is left out and logged; the others still register.
void RegisterFunctions(GameScriptRegistry* registry);

}  // namespace MCM
