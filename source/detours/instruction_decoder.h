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

// Reads one instruction at `code`, touching only its own bytes. False for an encoding the decoder
// does not know, one that is undefined in 64-bit mode, or one whose length depends on the processor
// (an operand-size prefix on a relative branch).
bool DecodeInstruction(const std::uint8_t* code, Instruction& instruction);

// Control flow does not continue past it (jumps, returns, int3, ud2).
bool EndsFlow(const Instruction& instruction);
// Filler a compiler puts between functions: int3, nop, the multi-byte nops.
bool IsPadding(const Instruction& instruction);

}  // namespace Detours
