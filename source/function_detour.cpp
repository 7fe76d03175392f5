/*
 * Stores the target and replacement pointers; Attach changes nothing and reports false.
 */
#include "function_detour.h"

namespace Hooks {

FunctionDetour::FunctionDetour(void** target, void* replacement) : target(target), replacement(replacement) {}

bool FunctionDetour::Attach() { return false; }

void FunctionDetour::Detach() {}

}  // namespace Hooks
