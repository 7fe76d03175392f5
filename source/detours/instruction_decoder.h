#pragma once
// Length and shape of one x86-64 instruction in 64-bit mode: enough to copy the instructions at a
// function's entry somewhere else and to find the parts that depend on where they stand.

#include <cstdint>

namespace Detours {

// How an instruction leaves it, as far as moving it elsewhere goes.
enum class Flow : std::uint8_t {
  Next,              // falls through to the next instruction
  Jump,              // jmp rel8 / rel32
  ConditionalJump,   // jcc rel8 / rel32
  Call,              // call rel32
  Return,            // ret, ret imm16, far returns
  Trap,              // int3, ud2
  IndirectJump,      // jmp r/m
  OtherRelative,     // loop, jrcxz, xbegin: relative forms without a rel32 counterpart
};

constexpr std::uint8_t kMaxInstructionLength = 15;

enum class OpcodeMap : std::uint8_t { Primary, Secondary /* 0F */, Escape38 /* 0F 38 */, Escape3A /* 0F 3A */ };

struct Instruction {
  std::uint8_t length = 0;
  std::uint8_t opcode = 0;
  OpcodeMap map = OpcodeMap::Primary;
  bool vex = false;
  bool hasModRM = false;
  std::uint8_t modrm = 0;
  bool addressSizePrefix = false;
  bool rexB = false;
  std::uint8_t displacementOffset = 0;  // from the first byte; 0 when there is none
  std::uint8_t displacementSize = 0;
  std::uint8_t immediateOffset = 0;     // immediate, or the branch displacement of a relative branch
  std::uint8_t immediateSize = 0;
  bool ripRelative = false;             // ModRM names [rip + disp32]
  Flow flow = Flow::Next;
};

// Reads one instruction at `code`: no byte past it when it measures one, at most 20 bytes when it
// refuses. The length follows from the prefixes, the opcode's row in the opcode table, ModRM and
// SIB: every instruction of a row has the row's layout, but for 0F 78, where the prefix chooses
// between vmread and AMD's extrq and insertq. False for a row the table marks undefined in 64-bit
// mode or does not read (EVEX, XOP, 3DNow!, moves to and from control and debug registers), a VEX
// prefix after REX or with a map other than 0F, 0F 38 and 0F 3A, F3 0F 78, more than 15 bytes, and
// a length that depends on the processor (an operand-size prefix on a rel32 branch).
//
// Within a row it does not check that an encoding is defined, and measures these undefined ones by
// the row's layout: the ModRM forms an opcode leaves undefined (C6 /1, FE /2, FF /7, lea or movlps
// with a register operand, x87 forms without a meaning), a lock prefix on an instruction that
// cannot be locked, a mandatory prefix an opcode does not take (0F 7C without 66 or F2), a VEX form
// of an opcode that has none (VEX 0F 80-8F), a VEX prefix after 66, F2, F3 or lock, and the
// undefined opcodes of 0F 38 and 0F 3A. That is safe: each raises #UD before it changes anything,
// and a trampoline holds it after the same instructions as the function did, so it faults where the
// game's own code would; a wrong length only misplaces the bytes after it, which never run.
// Instructions added to a row later have so far kept its layout.
bool DecodeInstruction(const std::uint8_t* code, Instruction& instruction);

// Control flow does not continue past it (jumps, returns, int3, ud2).
bool EndsFlow(const Instruction& instruction);
// Filler a compiler puts between functions: int3, nop, the multi-byte nops.
bool IsPadding(const Instruction& instruction);

}  // namespace Detours
