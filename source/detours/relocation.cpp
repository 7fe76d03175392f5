/*
 * Copies the instructions at a function's entry into a trampoline so that they act there as they
 * did in place, then jumps to the rest of the function. BuildTrampoline runs three passes over one
 * Plan: Decode finds the instructions the patch would cut, Lay gives each a place and a form, and
 * Emit writes them. The order matters, since each pass reads what the earlier ones stored.
 * Failures are settled in the first two passes, which write only to the plan, so `out` and
 * `layout` stay untouched unless the result is Ok.
 */
#include "detours/relocation.h"

#include "detours/branch_encoding.h"
#include "detours/instruction_decoder.h"

#include <array>
#include <cstring>

namespace Detours {

namespace {

// A patch covers at most kAbsoluteJumpSize bytes, and every instruction is at least one byte long.
constexpr std::size_t kMaxInstructions = kAbsoluteJumpSize;
// In a 14-byte patch the last cut instruction can start at offset 13 and run for 15 bytes, which
// makes 28.
static_assert(kMaxSavedBytes >= kAbsoluteJumpSize - 1 + kMaxInstructionLength, "the last cut instruction fits");

struct Displaced {
  Instruction instruction;
  std::size_t offset = 0;          // in the function
  std::size_t outOffset = 0;       // in the trampoline
  std::uintptr_t destination = 0;  // of a relative branch
  bool internal = false;           // the branch lands on another displaced instruction
  std::int32_t displacement = 0;   // re-based rip-relative displacement
};

struct Plan {
  std::array<Displaced, kMaxInstructions> instructions;
  std::size_t count = 0;
  // Set when the last copied instruction never falls through, so the trampoline needs no jump
  // back.
  bool endsFlow = false;
  std::size_t jumpBackOffset = 0;
  TrampolineLayout layout;
};

bool IsRelativeBranch(Flow flow) {
  return flow == Flow::Jump || flow == Flow::ConditionalJump || flow == Flow::Call;
}

BranchKind KindOf(Flow flow) {
  return flow == Flow::Call ? BranchKind::Call : flow == Flow::ConditionalJump ? BranchKind::Conditional
                                                                                : BranchKind::Jump;
}

// Handles the two sizes that occur here, 1 and 4, since the decoder refuses a 66 prefix on a rel32
// branch. The memcpy is needed because the field can be unaligned.
std::int64_t ReadSigned(const std::uint8_t* bytes, std::size_t size) {
  if (size == 1) return static_cast<std::int8_t>(bytes[0]);
  std::int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The instructions covering the patch; what follows an early end must be padding.
Status Decode(const std::uint8_t* entry, std::size_t patchLength, Plan& plan) {
  std::size_t offset = 0;
  // Whole instructions are taken until the patch is covered: with a 5-byte patch and lengths 1, 3
  // and 4, the offsets are 0, 1 and 4 and copiedLength becomes 8.
  while (offset < patchLength) {
    Displaced& displaced = plan.instructions[plan.count++];
    displaced.offset = offset;
    if (!DecodeInstruction(entry + offset, displaced.instruction)) return Status::CannotDecode;
    offset += displaced.instruction.length;
    if (EndsFlow(displaced.instruction)) {
      plan.endsFlow = true;
      break;
    }
  }
  plan.layout.copiedLength = offset;
  while (offset < patchLength) {
    Instruction filler;
    if (!DecodeInstruction(entry + offset, filler) || !IsPadding(filler)) return Status::TooShort;
    offset += filler.length;
  }
  // The patch can overwrite more than was copied: a lone ret followed by int3 filler under a
  // 5-byte patch gives copiedLength 1 and savedLength 5.
  plan.layout.savedLength = plan.layout.copiedLength > patchLength ? plan.layout.copiedLength : patchLength;
  return Status::Ok;
}

// Null when the offset falls inside an instruction or past the copied ones; Lay relies on this to
// refuse such branch targets.
const Displaced* InstructionAt(const Plan& plan, std::size_t offset) {
  for (std::size_t i = 0; i < plan.count; ++i)
    if (plan.instructions[i].offset == offset) return &plan.instructions[i];
  return nullptr;
}

// Places every instruction in the trampoline and chooses its form; the sizes follow from the place.
Status Lay(const std::uint8_t* entry, std::uintptr_t base, std::size_t capacity, Plan& plan) {
  const auto function = reinterpret_cast<std::uintptr_t>(entry);
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < plan.count; ++i) {
    Displaced& displaced = plan.instructions[i];
    const Instruction& instruction = displaced.instruction;
    const std::uintptr_t next = function + displaced.offset + instruction.length;
    displaced.outOffset = cursor;
    // These forms have no rel32 counterpart that could be written in their place.
    if (instruction.flow == Flow::OtherRelative) return Status::CannotRelocate;
    if (IsRelativeBranch(instruction.flow)) {
      const std::int64_t relative =
          ReadSigned(entry + displaced.offset + instruction.immediateOffset, instruction.immediateSize);
      displaced.destination = next + static_cast<std::uintptr_t>(relative);
      const std::uintptr_t landing = displaced.destination - function;
      // The subtraction is unsigned, so a destination before the function wraps to a huge value
      // and this single comparison tests both ends of the range.
      if (landing < plan.layout.savedLength) {
        // Into the entry's bytes: only the start of another copied instruction has a copy to land on.
        if (landing >= plan.layout.copiedLength || InstructionAt(plan, landing) == nullptr)
          return Status::CannotRelocate;
        displaced.internal = true;
      }
      // A branch within the trampoline always reaches in rel32 form.
      const std::uintptr_t target = displaced.internal ? base : displaced.destination;
      // The place of a later instruction is not known yet, so `base` stands in for an internal
      // target; only the size matters here. A two-byte EB jump grows to 5 bytes in rel32 form,
      // which shifts everything after it.
      cursor += BranchSize(KindOf(instruction.flow), base + cursor, target);
      continue;
    }
    if (instruction.ripRelative) {
      // With 67 the address wraps at 32 bits; the bytes of the entry itself are about to change.
      if (instruction.addressSizePrefix) return Status::CannotRelocate;
      const std::uintptr_t operand =
          next + static_cast<std::uintptr_t>(ReadSigned(entry + displaced.offset + instruction.displacementOffset, 4));
      if (operand - function < plan.layout.savedLength) return Status::CannotRelocate;
      // Displacements count from the end of the instruction, any immediate included. For a 7-byte
      // instruction at 0x1000 with displacement 0x100 the operand is 0x1107; moved to 0x5000, it
      // needs 0x1107 - 0x5007 = -0x3F00.
      const std::uintptr_t movedNext = base + cursor + instruction.length;
      if (!Rel32Reaches(movedNext, operand)) return Status::CannotRelocate;
      displaced.displacement = static_cast<std::int32_t>(static_cast<std::int64_t>(operand - movedNext));
    }
    cursor += instruction.length;
  }
  plan.jumpBackOffset = cursor;
  if (!plan.endsFlow) cursor += BranchSize(BranchKind::Jump, base + cursor, function + plan.layout.copiedLength);
  // Nothing has been written so far, so a plan that is too large is dropped without overrunning
  // the slot.
  return cursor <= capacity ? Status::Ok : Status::CannotRelocate;
}

void Emit(const std::uint8_t* entry, std::uint8_t* out, const Plan& plan) {
  const auto function = reinterpret_cast<std::uintptr_t>(entry);
  const auto base = reinterpret_cast<std::uintptr_t>(out);
  for (std::size_t i = 0; i < plan.count; ++i) {
    const Displaced& displaced = plan.instructions[i];
    const Instruction& instruction = displaced.instruction;
    std::uint8_t* at = out + displaced.outOffset;
    if (IsRelativeBranch(instruction.flow)) {
      // Every outOffset is final by now, so forward and backward internal branches resolve alike.
      // The lookup cannot give null, because Lay marks a branch internal only after finding its
      // target.
      const std::uintptr_t target =
          displaced.internal ? base + InstructionAt(plan, displaced.destination - function)->outOffset
                             : displaced.destination;
      // The low nibble is the condition in both jcc forms: 74 and 0F 84 both give 4.
      WriteBranch(at, base + displaced.outOffset, KindOf(instruction.flow), instruction.opcode & 0x0F, target);
      continue;
    }
    // Prefixes, opcode and immediate are kept byte for byte; a rip-relative operand then has only
    // its displacement overwritten.
    std::memcpy(at, entry + displaced.offset, instruction.length);
    if (instruction.ripRelative)
      std::memcpy(at + instruction.displacementOffset, &displaced.displacement, sizeof displaced.displacement);
  }
  if (!plan.endsFlow)
    WriteBranch(out + plan.jumpBackOffset, base + plan.jumpBackOffset, BranchKind::Jump, 0,
                function + plan.layout.copiedLength);
}

}  // namespace

// `out` must be the trampoline's final address, since sizes and displacements are computed for it,
// and patchLength must not exceed kAbsoluteJumpSize, which bounds the plan's array.
Status BuildTrampoline(const std::uint8_t* entry, std::size_t patchLength, std::uint8_t* out, std::size_t capacity,
                       TrampolineLayout& layout) {
  Plan plan;
  Status status = Decode(entry, patchLength, plan);
  if (status != Status::Ok) return status;
  status = Lay(entry, reinterpret_cast<std::uintptr_t>(out), capacity, plan);
  if (status != Status::Ok) return status;
  Emit(entry, out, plan);
  layout = plan.layout;
  return Status::Ok;
}

}  // namespace Detours
