#pragma once
// Hand-assembled x86-64 functions for the detour tests: executable memory near the test program and a
// small writer that fills in rel32 and rip-relative displacements. The functions take no arguments and
// return a 32-bit result in eax, so one call works under both the Win64 and the SysV conventions.

#include "detours/detours.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace TestCode {

// One function's room: the function at its start, a helper function it may call or jump to, and an
// 8-byte data cell for its rip-relative operands.
struct Area {
  std::uint8_t* function;
  std::uint8_t* helper;
  std::uint8_t* cell;
};

constexpr std::size_t kAreaSize = 256;

// Areas cut from `memory` (which the caller owns), filled with int3.
class Areas {
 public:
  Areas(std::uint8_t* memory, std::size_t size) : memory(memory), size(size) {}
  Area Next();

 private:
  std::uint8_t* memory;
  std::size_t size;
  std::size_t used = 0;
};

// Executable memory within rel32 reach of the test program, released at the end of the test.
class NearCode {
 public:
  NearCode();
  ~NearCode();
  NearCode(const NearCode&) = delete;
  NearCode& operator=(const NearCode&) = delete;
  Area Next() { return areas.Next(); }

 private:
  std::uint8_t* memory;
  std::size_t size;
  Areas areas;
};

class Assembler {
 public:
  explicit Assembler(std::uint8_t* at) : cursor(at) {}
  Assembler& Bytes(std::initializer_list<std::uint8_t> bytes);
  // A 32-bit displacement to `destination`, counted from the end of the instruction, which has
  // `trailing` immediate bytes after the displacement.
  Assembler& Rel32(const void* destination, std::size_t trailing = 0);
  Assembler& Imm32(std::uint32_t value);

 private:
  std::uint8_t* cursor;
};

// Calls a hand-assembled function.
int Call(const void* function);

// One attach or detach in a transaction of its own, as the plugin's wrapper places it: the attach's
// status, or the commit's when the attach succeeded.
Detours::Status AttachAlone(void** target, void* replacement);
Detours::Status DetachAlone(void** target, void* replacement);

}  // namespace TestCode
