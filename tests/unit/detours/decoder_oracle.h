#pragma once
// Zydis as the judge of our length decoder (Linux only: the library is a test dependency). For an
// instruction Zydis decodes, our decoder must give the same length, the same rip-relative memory
// operand and the same way on (a relative branch's kind and displacement, a return, a trap, an
// indirect jump), or refuse it; what Zydis does not decode is not judged.

#include <Zydis/Zydis.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace TestCode {

enum class Judgement : std::uint8_t {
  NotAnInstruction,  // Zydis does not decode the bytes
  LeftOut,           // Knights Corner (Xeon Phi): no desktop processor runs it
  Refused,           // our decoder refuses what Zydis decodes
  Agreed,
  Disagreed,
};

struct Verdict {
  Judgement judgement = Judgement::NotAnInstruction;
  std::uint8_t length = 0;  // Zydis's length, when it decodes an instruction
  bool endsFlow = false;    // by Zydis's reading: control does not go on past it
  std::string difference;   // for a disagreement: the bytes in hex and what differs
};

// How many instructions a run compared, and what became of them.
struct Tally {
  std::uint64_t compared = 0;
  std::uint64_t refused = 0;
  std::uint64_t agreed = 0;
  std::uint64_t leftOut = 0;

  void Count(Judgement judgement);
};

class DecoderOracle {
 public:
  DecoderOracle();
  // The instruction at the start of the `size` bytes at `code`.
  Verdict Judge(const std::uint8_t* code, std::size_t size) const;

 private:
  ZydisDecoder zydis;
};

}  // namespace TestCode
