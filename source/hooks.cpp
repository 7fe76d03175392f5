#include "hooks.h"

namespace Hooks {

bool InstallGameHooks() { return true; }

}  // namespace Hooks
