/*
 * Encodes x86-64 jumps, calls and conditional jumps, using the rel32 form when the destination is
 * in reach and otherwise a longer form that holds the full address as a literal. BranchSize and
 * WriteBranch choose by the same test, so a size asked for beforehand matches what is written if
 * kind, address and destination are unchanged. `at` is where the code will run and may differ from
 * the buffer `out`; a rel32 branch is correct only at that address.
 */
#include "detours/branch_encoding.h"

#include <cstring>

namespace Detours {

namespace {

struct Forms {
  std::size_t rel32;
  std::size_t absolute;
};

Forms FormsOf(BranchKind kind) {
  switch (kind) {
    case BranchKind::Call:
      return {5, 16};  // call [rip+2]; jmp +8; literal: the call returns onto the jump over its literal
    case BranchKind::Conditional:
      return {6, 2 + kAbsoluteJumpSize};  // the inverse jcc rel8 over an absolute jump
    default:
      return {kRel32JumpSize, kAbsoluteJumpSize};
  }
}

// The displacement counts from the end of the instruction: next 0x1005 and destination 0x1000 give
// -5, stored as FB FF FF FF. The cast keeps only the low 32 bits, so the reach must have been
// checked.
void WriteDisplacement(std::uint8_t* out, std::uintptr_t next, std::uintptr_t destination) {
  const auto displacement = static_cast<std::int32_t>(static_cast<std::int64_t>(destination - next));
  std::memcpy(out, &displacement, sizeof displacement);
}

}  // namespace

bool Rel32Reaches(std::uintptr_t next, std::uintptr_t destination) {
  const auto distance = static_cast<std::int64_t>(destination - next);
  return distance >= INT32_MIN && distance <= INT32_MAX;
}

std::size_t BranchSize(BranchKind kind, std::uintptr_t at, std::uintptr_t destination) {
  const Forms forms = FormsOf(kind);
  return Rel32Reaches(at + forms.rel32, destination) ? forms.rel32 : forms.absolute;
}

std::size_t WriteBranch(std::uint8_t* out, std::uintptr_t at, BranchKind kind, std::uint8_t condition,
                        std::uintptr_t destination) {
  const std::size_t size = BranchSize(kind, at, destination);
  if (size == FormsOf(kind).rel32) {
    std::size_t opcodeSize = 1;
    switch (kind) {
      case BranchKind::Jump: out[0] = 0xE9; break;
      case BranchKind::Call: out[0] = 0xE8; break;
      case BranchKind::Conditional:
        out[0] = 0x0F;
        out[1] = static_cast<std::uint8_t>(0x80 | condition);
        opcodeSize = 2;
        break;
    }
    WriteDisplacement(out + opcodeSize, at + size, destination);
    return size;
  }
  switch (kind) {
    case BranchKind::Jump:
      WriteAbsoluteJump(out, destination);
      break;
    case BranchKind::Call: {
      constexpr std::uint8_t kCallOverLiteral[] = {0xFF, 0x15, 0x02, 0x00, 0x00, 0x00, 0xEB, 0x08};
      std::memcpy(out, kCallOverLiteral, sizeof kCallOverLiteral);
      const std::uint64_t literal = destination;
      std::memcpy(out + sizeof kCallOverLiteral, &literal, sizeof literal);
      break;
    }
    case BranchKind::Conditional:
      // Opposite conditions differ only in the lowest bit: je (4) becomes jne (5), opcode 0x75,
      // which skips the absolute jump when the wanted condition does not hold. `condition` must
      // fit in four bits or it would alter the opcode.
      out[0] = static_cast<std::uint8_t>(0x70 | (condition ^ 1));
      out[1] = static_cast<std::uint8_t>(kAbsoluteJumpSize);
      WriteAbsoluteJump(out + 2, destination);
      break;
  }
  return size;
}

void WriteAbsoluteJump(std::uint8_t* out, std::uintptr_t destination) {
  constexpr std::uint8_t kJumpThroughNext[] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
  std::memcpy(out, kJumpThroughNext, sizeof kJumpThroughNext);
  const std::uint64_t literal = destination;
  std::memcpy(out + sizeof kJumpThroughNext, &literal, sizeof literal);
}

}  // namespace Detours
