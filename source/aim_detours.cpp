/*
 * InstallAimDetours installs nothing and always reports success to its caller.
 */
#include "aim_detours.h"

bool InstallAimDetours() { return true; }
