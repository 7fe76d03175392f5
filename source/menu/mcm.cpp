#include "menu/mcm.h"

namespace MCM {

bool RegisterFunctions(GameScriptRegistry*) { return true; }

}  // namespace MCM
