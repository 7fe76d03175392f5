#pragma once
// The trampoline: the whole instructions that a patch of a function's entry displaces, copied so that
// they still mean what they meant at the entry, and a jump back to the rest of the function.

#include "detours/detours.h"

#include <cstddef>
#include <cstdint>

namespace Detours {

// The longest patch plus the longest instruction it can cut.
constexpr std::size_t kMaxSavedBytes = 32;

struct TrampolineLayout {
  std::size_t copiedLength = 0;  // bytes of the function that the trampoline's instructions replace
  std::size_t savedLength = 0;   // bytes of the entry the patch may overwrite: the patch and what it cuts
};

// Builds in `out` (`capacity` bytes, already at its final, executable address) the trampoline for a
// patch of `patchLength` bytes at `entry`, a jump of at most kAbsoluteJumpSize bytes. Relocated:
// rip-relative ModRM operands, jmp rel8/rel32, jcc rel8/rel32 (widened to rel32, or to an absolute
// jump where rel32 does not reach) and call rel32; a branch to another displaced instruction lands on
// its copy. A function whose code ends (ret, jmp, int3, ud2) inside the patch is long enough only
// when padding fills the rest.
Status BuildTrampoline(const std::uint8_t* entry, std::size_t patchLength, std::uint8_t* out, std::size_t capacity,
                       TrampolineLayout& layout);

}  // namespace Detours
