#include "hooks/aim_detours.h"

bool InstallAimDetours() { return true; }
