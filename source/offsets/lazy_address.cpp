/*
 * Captures the main module's base once during static initialisation; a call before then reads 0.
 */
#include "offsets/lazy_address.h"

#include "platform/platform.h"

namespace Offsets {

namespace {

const std::uintptr_t mainModuleBase = reinterpret_cast<std::uintptr_t>(Platform::MainModuleBase());

}  // namespace

std::uintptr_t MainModuleBase() { return mainModuleBase; }

}  // namespace Offsets
