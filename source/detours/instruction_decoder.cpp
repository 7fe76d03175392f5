/*
 * Measures one x86-64 instruction by walking a byte cursor over it. Prefixes come first, then the
 * opcode and its row in the opcode table, then ModRM, SIB and displacement, and last the
 * immediate. The row's layout steers the later steps, and the VEX and 0F escapes replace it with
 * the layout of the map they lead to. The order matters: some immediate sizes and flow kinds
 * depend on the ModRM byte, so both are worked out after it is read. The two predicates at the end
 * work on an Instruction that has been decoded successfully.
 */
#include "detours/instruction_decoder.h"

#include "detours/opcode_table.h"

namespace Detours {

namespace {

// What the prefix loop gathers for the later size decisions. A rex of 0 means no REX in effect,
// which is unambiguous because a REX byte is at least 0x40.
struct Prefixes {
  bool operandSize = false;
  bool addressSize = false;
  std::uint8_t repeat = 0;  // the last F2 or F3: where both stand, the last selects the instruction
  std::uint8_t rex = 0;
};

bool IsLegacyPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65:  // segments, branch hints
    case 0x66: case 0x67: case 0xF0: case 0xF2: case 0xF3:
      return true;
    default:
      return false;
  }
}

bool IsRex(std::uint8_t byte) { return (byte & 0xF0) == 0x40; }

// The middle three bits of ModRM, which in group opcodes select the operation instead of a
// register. Without a ModRM the field reads as 0, so callers first make sure one was decoded.
std::uint8_t RegField(const Instruction& instruction) { return (instruction.modrm >> 3) & 7; }

// ModRM, SIB and displacement; `cursor` ends past them.
void ReadModRM(const std::uint8_t* code, std::uint8_t& cursor, Instruction& instruction) {
  instruction.hasModRM = true;
  instruction.modrm = code[cursor++];
  const std::uint8_t mod = instruction.modrm >> 6;
  const std::uint8_t rm = instruction.modrm & 7;
  // Mod 3 names a register, so neither SIB nor displacement follows.
  if (mod == 3) return;
  std::uint8_t displacement = mod == 1 ? 1 : mod == 2 ? 4 : 0;
  if (rm == 4) {
    const std::uint8_t sib = code[cursor++];
    // Base 5 under mod 0 means no base register but a disp32. That address is absolute or
    // index-based, not relative to rip, so ripRelative stays false and the operand needs no
    // adjustment when moved.
    if (mod == 0 && (sib & 7) == 5) displacement = 4;
  } else if (mod == 0 && rm == 5) {
    // Example: 48 8B 05 and four bytes has ModRM 05, so mod 0 and rm 5. The displacement starts at
    // offset 3, is 4 bytes long, and the instruction measures 7.
    displacement = 4;
    instruction.ripRelative = true;
  }
  if (displacement != 0) instruction.displacementOffset = cursor;
  instruction.displacementSize = displacement;
  cursor = static_cast<std::uint8_t>(cursor + displacement);
}

// The map and layout after the opcode bytes of a VEX prefix; false for a map that does not exist.
bool ReadVex(const std::uint8_t* code, std::uint8_t& cursor, Instruction& instruction, OperandLayout& layout) {
  // The two-byte prefix (C5) carries no map field and implies 0F. Example: in C5 F8 77 the cursor
  // skips F8, reads opcode 77, and the layout None gives a length of 3.
  std::uint8_t map = 1;
  if (layout == OperandLayout::Vex3) {
    map = code[cursor] & 0x1F;
    cursor = static_cast<std::uint8_t>(cursor + 2);
  } else {
    ++cursor;
  }
  instruction.vex = true;
  instruction.opcode = code[cursor++];
  // Every VEX instruction has a ModRM but vzeroupper/vzeroall; the immediates follow the legacy maps.
  switch (map) {
    case 1:
      instruction.map = OpcodeMap::Secondary;
      // The legacy row is consulted only for a trailing imm8, as in vpshufd; any other row becomes
      // plain ModRM, so a legacy layout such as Rel32 cannot leak into a VEX form.
      layout = instruction.opcode == 0x77                                        ? OperandLayout::None
               : SecondaryLayout(instruction.opcode) == OperandLayout::ModRMImm8 ? OperandLayout::ModRMImm8
                                                                                 : OperandLayout::ModRM;
      return true;
    case 2:
      instruction.map = OpcodeMap::Escape38;
      layout = OperandLayout::ModRM;
      return true;
    case 3:
      instruction.map = OpcodeMap::Escape3A;
      layout = OperandLayout::ModRMImm8;
      return true;
    default:
      return false;
  }
}

// The layout after 0F and, for the three-byte maps, the byte after 0F 38 / 0F 3A.
void ReadEscape(const std::uint8_t* code, std::uint8_t& cursor, Instruction& instruction, OperandLayout& layout) {
  instruction.map = OpcodeMap::Secondary;
  instruction.opcode = code[cursor++];
  layout = SecondaryLayout(instruction.opcode);
  // For a two-byte opcode the work is done here. Otherwise the byte just read was 38 or 3A, and
  // the opcode proper is the one after it.
  if (layout != OperandLayout::Escape38 && layout != OperandLayout::Escape3A) return;
  instruction.map = layout == OperandLayout::Escape38 ? OpcodeMap::Escape38 : OpcodeMap::Escape3A;
  layout = layout == OperandLayout::Escape38 ? OperandLayout::ModRM : OperandLayout::ModRMImm8;
  instruction.opcode = code[cursor++];
}

Flow PrimaryFlow(const Instruction& instruction) {
  const std::uint8_t opcode = instruction.opcode;
  if (opcode >= 0x70 && opcode <= 0x7F) return Flow::ConditionalJump;
  switch (opcode) {
    case 0xEB: case 0xE9: return Flow::Jump;
    case 0xE8: return Flow::Call;
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: return Flow::OtherRelative;
    case 0xC2: case 0xC3: case 0xCA: case 0xCB: case 0xCF: return Flow::Return;
    case 0xCC: return Flow::Trap;
    case 0xC7: return instruction.modrm == 0xF8 ? Flow::OtherRelative : Flow::Next;  // xbegin
    // Reg 4 is the near and reg 5 the far indirect jump. The indirect calls of this group count as
    // Next, since their target does not depend on where the instruction stands and execution
    // resumes behind them.
    case 0xFF: return RegField(instruction) == 4 || RegField(instruction) == 5 ? Flow::IndirectJump : Flow::Next;
    default: return Flow::Next;
  }
}

Flow FlowOf(const Instruction& instruction) {
  // Must come before the map is looked at: a VEX opcode shares the Secondary map value, and one in
  // 80-8F would otherwise pass for a jcc.
  if (instruction.vex) return Flow::Next;
  switch (instruction.map) {
    case OpcodeMap::Primary:
      return PrimaryFlow(instruction);
    case OpcodeMap::Secondary:
      if (instruction.opcode >= 0x80 && instruction.opcode <= 0x8F) return Flow::ConditionalJump;
      return instruction.opcode == 0x0B ? Flow::Trap : Flow::Next;
    default:
      return Flow::Next;
  }
}

// Bytes of immediate (or branch displacement) after the ModRM part; -1 when the length is unknown.
int ImmediateSize(OperandLayout layout, const Instruction& instruction, const Prefixes& prefixes) {
  const bool rexW = (prefixes.rex & 0x08) != 0;
  // REX.W overrides 66. For opcode B8 (ImmV) the immediate is 4 bytes plain, 2 behind 66, and 8
  // with REX.W, also when 66 stands before the REX.
  const int sizeZ = prefixes.operandSize && !rexW ? 2 : 4;
  switch (layout) {
    case OperandLayout::None: case OperandLayout::ModRM: return 0;
    case OperandLayout::ModRMImm8: case OperandLayout::Imm8: case OperandLayout::Rel8: return 1;
    case OperandLayout::ModRMImmZ: case OperandLayout::ImmZ: return sizeZ;
    // Only reg 0 and 1, the test forms, carry an immediate: one byte for the even opcode, sizeZ
    // for the odd one.
    case OperandLayout::ModRMGroup3: return RegField(instruction) > 1 ? 0 : (instruction.opcode & 1) == 0 ? 1 : sizeZ;
    // F3 0F 78 is undefined; F2 selects insertq over a 66 beside it.
    case OperandLayout::ModRMSse4a:
      return prefixes.repeat == 0xF3 ? -1 : prefixes.repeat == 0xF2 || prefixes.operandSize ? 2 : 0;
    case OperandLayout::Imm16: return 2;
    case OperandLayout::ImmV: return rexW ? 8 : sizeZ;
    case OperandLayout::Enter: return 3;
    case OperandLayout::MemoryOffset: return prefixes.addressSize ? 4 : 8;
    // Processors disagree on whether 66 shortens a near branch in 64-bit mode.
    case OperandLayout::Rel32: return prefixes.operandSize ? -1 : 4;
    // Layouts without a size rule end up here, which is how rows the table does not support get
    // refused.
    default: return -1;
  }
}

// Has to name every layout whose size or flow uses ModRM; one left out would have its ModRM byte
// counted as the start of the immediate.
bool HasModRM(OperandLayout layout) {
  return layout == OperandLayout::ModRM || layout == OperandLayout::ModRMImm8 || layout == OperandLayout::ModRMImmZ ||
         layout == OperandLayout::ModRMGroup3 || layout == OperandLayout::ModRMSse4a;
}

}  // namespace

bool DecodeInstruction(const std::uint8_t* code, Instruction& instruction) {
  instruction = Instruction{};
  Prefixes prefixes;
  std::uint8_t cursor = 0;
  for (;; ++cursor) {
    // Bounds the scan, so a run of prefixes without an opcode is refused after 15 bytes.
    if (cursor >= kMaxInstructionLength) return false;
    const std::uint8_t byte = code[cursor];
    if (IsRex(byte)) {
      prefixes.rex = byte;
    } else if (IsLegacyPrefix(byte)) {
      prefixes.rex = 0;  // a REX that a legacy prefix follows is ignored
      prefixes.operandSize = prefixes.operandSize || byte == 0x66;
      prefixes.addressSize = prefixes.addressSize || byte == 0x67;
      if (byte == 0xF2 || byte == 0xF3) prefixes.repeat = byte;
    } else {
      break;
    }
  }
  instruction.addressSizePrefix = prefixes.addressSize;
  instruction.rexB = (prefixes.rex & 0x01) != 0;

  instruction.opcode = code[cursor++];
  OperandLayout layout = PrimaryLayout(instruction.opcode);
  if (layout == OperandLayout::Vex2 || layout == OperandLayout::Vex3) {
    // In 64-bit mode C4 and C5 always introduce VEX, and a REX in front of them is undefined.
    if (prefixes.rex != 0 || !ReadVex(code, cursor, instruction, layout)) return false;
  } else if (layout == OperandLayout::Escape) {
    ReadEscape(code, cursor, instruction, layout);
  }

  // 8F with a nonzero reg field is AMD's XOP prefix, not pop.
  if (instruction.map == OpcodeMap::Primary && instruction.opcode == 0x8F && ((code[cursor] >> 3) & 7) != 0)
    return false;
  if (HasModRM(layout)) ReadModRM(code, cursor, instruction);
  const int immediate = ImmediateSize(layout, instruction, prefixes);
  if (immediate < 0) return false;
  // For a relative branch this locates its displacement: E8 has offset 1, size 4 and length 5.
  if (immediate != 0) instruction.immediateOffset = cursor;
  instruction.immediateSize = static_cast<std::uint8_t>(immediate);
  cursor = static_cast<std::uint8_t>(cursor + immediate);
  // The prefix loop limits only where the opcode may start; this catches instructions whose later
  // parts run past the limit.
  if (cursor > kMaxInstructionLength) return false;
  instruction.length = cursor;
  instruction.flow = FlowOf(instruction);
  return true;
}

bool EndsFlow(const Instruction& instruction) {
  switch (instruction.flow) {
    // Calls and conditional jumps are absent because execution can go on behind them, and so are
    // the OtherRelative forms, since loop and jrcxz may fall through.
    case Flow::Jump: case Flow::Return: case Flow::IndirectJump: case Flow::Trap: return true;
    default: return false;
  }
}

bool IsPadding(const Instruction& instruction) {
  if (instruction.vex) return false;
  // The multi-byte nop is 0F 1F /0. Example: 0F 1F 44 00 00 has reg 0, a SIB and a disp8, five
  // bytes in all.
  if (instruction.map == OpcodeMap::Secondary) return instruction.opcode == 0x1F && RegField(instruction) == 0;
  if (instruction.map != OpcodeMap::Primary) return false;
  if (instruction.opcode == 0xCC) return instruction.length == 1;
  // nop, also behind prefixes (66 90); with REX.B the same byte is xchg eax, r8d.
  return instruction.opcode == 0x90 && !instruction.rexB;
}

}  // namespace Detours
