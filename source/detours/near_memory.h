#pragma once
// Executable slots for trampolines and relays, carved out of blocks of the system's allocation
// granularity. A slot near a target lies within rel32 reach of it, so the target's entry can jump to
// it and the displaced code keeps its rip-relative operands.

#include <cstddef>

namespace Detours {

constexpr std::size_t kCodeSlotSize = 256;

// A slot within rel32 reach of `target`, or null when no memory there is free.
void* AllocateCodeNear(const void* target);
// A slot anywhere, or null.
void* AllocateCodeAnywhere();
void ReleaseCode(void* slot);

}  // namespace Detours
