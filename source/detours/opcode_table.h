#pragma once
// What follows each x86-64 opcode byte in 64-bit mode, as far as the length of the instruction goes.
// The decoder reads prefixes itself and asks this table about the opcode that follows them.

#include <cstdint>

namespace Detours {

enum class OperandLayout : std::uint8_t {
  None,           // the opcode alone
  ModRM,          // ModRM, with SIB and displacement as it asks
  ModRMImm8,      // ModRM, then an 8-bit immediate
  ModRMImmZ,      // ModRM, then a 16-bit (operand-size prefix) or 32-bit immediate
  ModRMGroup3,    // ModRM; /0 and /1 (test) carry an immediate of the opcode's operand size
  ModRMSse4a,     // 0F 78: ModRM (vmread); with 66 (extrq) or F2 (insertq) two 8-bit immediates follow
  Imm8,
  Imm16,
  ImmZ,           // 16 or 32 bits by operand size
  ImmV,           // 16, 32 or 64 bits by operand size (mov reg, imm)
  Enter,          // 16-bit and 8-bit immediates
  MemoryOffset,   // a 64-bit address (32 bits with the address-size prefix)
  Rel8,           // 8-bit branch displacement
  Rel32,          // 32-bit branch displacement
  Prefix,         // legacy or REX prefix, consumed before the table is asked
  Escape,         // 0F: the next byte selects the two-byte table
  Escape38,       // 0F 38: three-byte table, ModRM
  Escape3A,       // 0F 3A: three-byte table, ModRM and an 8-bit immediate
  Vex2,           // C5: two-byte VEX prefix
  Vex3,           // C4: three-byte VEX prefix
  Invalid,        // undefined in 64-bit mode, or an encoding the decoder does not read
};

// One-byte opcodes.
OperandLayout PrimaryLayout(std::uint8_t opcode);
// Opcodes after 0F.
OperandLayout SecondaryLayout(std::uint8_t opcode);

}  // namespace Detours
