#pragma once
// The jumps and calls the engine writes: rel32 forms where the destination is within reach of the
// place they stand at, absolute forms through a 64-bit literal where it is not.

#include <cstddef>
#include <cstdint>

namespace Detours {

enum class BranchKind : std::uint8_t { Jump, Call, Conditional };

constexpr std::size_t kRel32JumpSize = 5;
constexpr std::size_t kAbsoluteJumpSize = 14;

// A rel32 displacement counted from `next`, the address after the branch, reaches `destination`.
bool Rel32Reaches(std::uintptr_t next, std::uintptr_t destination);
// Bytes of the branch that WriteBranch writes for a branch standing at `at`.
std::size_t BranchSize(BranchKind kind, std::uintptr_t at, std::uintptr_t destination);
// Writes into `out` the branch that, standing at `at`, goes to `destination`; `condition` is a jcc's
// condition code (the low nibble of its opcode). Returns BranchSize's size.
std::size_t WriteBranch(std::uint8_t* out, std::uintptr_t at, BranchKind kind, std::uint8_t condition,
                        std::uintptr_t destination);
// jmp [rip+0] and the destination: reaches anywhere, from anywhere.
void WriteAbsoluteJump(std::uint8_t* out, std::uintptr_t destination);

}  // namespace Detours
