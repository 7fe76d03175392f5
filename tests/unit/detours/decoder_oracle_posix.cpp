#include "unit/detours/decoder_oracle.h"

#include "detours/instruction_decoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace TestCode {

namespace {

using Detours::Flow;
using RawImmediate = ZydisDecodedInstructionRaw::ZydisDecodedInstructionRawImm_;

// How the instruction leaves it, in our decoder's terms; `relative` says whether it has a relative
// branch displacement.
Flow FlowOf(const ZydisDecodedInstruction& instruction, bool relative) {
  switch (instruction.mnemonic) {
    case ZYDIS_MNEMONIC_JMP: return relative ? Flow::Jump : Flow::IndirectJump;
    case ZYDIS_MNEMONIC_CALL: return relative ? Flow::Call : Flow::Next;
    case ZYDIS_MNEMONIC_RET: case ZYDIS_MNEMONIC_IRET: case ZYDIS_MNEMONIC_IRETD: case ZYDIS_MNEMONIC_IRETQ:
      return Flow::Return;
    case ZYDIS_MNEMONIC_INT3: case ZYDIS_MNEMONIC_UD2: return Flow::Trap;
    case ZYDIS_MNEMONIC_LOOP: case ZYDIS_MNEMONIC_LOOPE: case ZYDIS_MNEMONIC_LOOPNE: case ZYDIS_MNEMONIC_JRCXZ:
    case ZYDIS_MNEMONIC_JECXZ: case ZYDIS_MNEMONIC_XBEGIN:
      return Flow::OtherRelative;
    // Zydis counts xend among the conditional branches: it has no displacement to move.
    default:
      return relative && instruction.meta.category == ZYDIS_CATEGORY_COND_BR ? Flow::ConditionalJump : Flow::Next;
  }
}

bool IsRipRelative(const ZydisDecodedOperand* operands, std::uint8_t count) {
  return std::any_of(operands, operands + count, [](const ZydisDecodedOperand& operand) {
    return operand.type == ZYDIS_OPERAND_TYPE_MEMORY &&
           (operand.mem.base == ZYDIS_REGISTER_RIP || operand.mem.base == ZYDIS_REGISTER_EIP);
  });
}

const char* FlowName(Flow flow) {
  switch (flow) {
    case Flow::Next: return "next";
    case Flow::Jump: return "jump";
    case Flow::ConditionalJump: return "conditional jump";
    case Flow::Call: return "call";
    case Flow::Return: return "return";
    case Flow::Trap: return "trap";
    case Flow::IndirectJump: return "indirect jump";
    case Flow::OtherRelative: return "other relative";
  }
  return "?";
}

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    char digits[4];
    std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += digits;
  }
  return text;
}

const RawImmediate* RelativeBranch(const ZydisDecodedInstruction& instruction) {
  for (const auto& immediate : instruction.raw.imm)
    if (immediate.is_relative) return &immediate;
  return nullptr;
}

// What our decoder says that Zydis does not; empty when they agree.
std::string Difference(const ZydisDecodedInstruction& zydis, const ZydisDecodedOperand* operands, Flow flow,
                       const Detours::Instruction& ours) {
  char text[160];
  if (ours.length != zydis.length) {
    std::snprintf(text, sizeof text, "length %u, Zydis %u", ours.length, zydis.length);
    return text;
  }
  const bool ripRelative = IsRipRelative(operands, zydis.operand_count);
  if (ours.ripRelative != ripRelative) {
    std::snprintf(text, sizeof text, "rip-relative %d, Zydis %d", ours.ripRelative, ripRelative);
    return text;
  }
  if (ripRelative &&
      (ours.displacementOffset != zydis.raw.disp.offset || ours.displacementSize * 8 != zydis.raw.disp.size)) {
    std::snprintf(text, sizeof text, "displacement at %u (%u bytes), Zydis at %u (%u bits)", ours.displacementOffset,
                  ours.displacementSize, zydis.raw.disp.offset, zydis.raw.disp.size);
    return text;
  }
  if (ours.flow != flow) {
    std::snprintf(text, sizeof text, "flow %s, Zydis %s", FlowName(ours.flow), FlowName(flow));
    return text;
  }
  const RawImmediate* branch = RelativeBranch(zydis);
  if (branch != nullptr && (ours.immediateOffset != branch->offset || ours.immediateSize * 8 != branch->size)) {
    std::snprintf(text, sizeof text, "branch displacement at %u (%u bytes), Zydis at %u (%u bits)",
                  ours.immediateOffset, ours.immediateSize, branch->offset, branch->size);
    return text;
  }
  return {};
}

}  // namespace

void Tally::Count(Judgement judgement) {
  switch (judgement) {
    case Judgement::NotAnInstruction: return;
    case Judgement::LeftOut: ++leftOut; return;
    case Judgement::Refused: ++compared; ++refused; return;
    case Judgement::Agreed: ++compared; ++agreed; return;
    case Judgement::Disagreed: ++compared; return;
  }
}

DecoderOracle::DecoderOracle() {
  // Knights Corner's mode stays off: its mask instructions share encodings with later processors'.
  ZydisDecoderInit(&zydis, ZYDIS_MACHINE_MODE_LONG_64, ZYDIS_STACK_WIDTH_64);
}

Verdict DecoderOracle::Judge(const std::uint8_t* code, std::size_t size) const {
  Verdict verdict;
  ZydisDecodedInstruction zydisInstruction;
  ZydisDecodedOperand operands[ZYDIS_MAX_OPERAND_COUNT];
  if (!ZYAN_SUCCESS(ZydisDecoderDecodeFull(&zydis, code, size, &zydisInstruction, operands))) return verdict;
  verdict.length = zydisInstruction.length;
  const Flow flow = FlowOf(zydisInstruction, RelativeBranch(zydisInstruction) != nullptr);
  verdict.endsFlow = Detours::EndsFlow(Detours::Instruction{.flow = flow});
  const ZydisISAExt extension = zydisInstruction.meta.isa_ext;
  if (zydisInstruction.encoding == ZYDIS_INSTRUCTION_ENCODING_MVEX || extension == ZYDIS_ISA_EXT_KNC ||
      extension == ZYDIS_ISA_EXT_KNCE || extension == ZYDIS_ISA_EXT_KNCV) {
    verdict.judgement = Judgement::LeftOut;
    return verdict;
  }
  // Our decoder reads a few bytes past a prefix run it then refuses; those come from a copy.
  std::array<std::uint8_t, 32> padded{};
  std::memcpy(padded.data(), code, std::min(size, padded.size()));
  Detours::Instruction ours;
  if (!Detours::DecodeInstruction(padded.data(), ours)) {
    verdict.judgement = Judgement::Refused;
    return verdict;
  }
  const std::string difference = Difference(zydisInstruction, operands, flow, ours);
  verdict.judgement = difference.empty() ? Judgement::Agreed : Judgement::Disagreed;
  if (!difference.empty()) verdict.difference = Hex(code, zydisInstruction.length) + ": " + difference;
  return verdict;
}

}  // namespace TestCode
