// Any bytes as the start of an instruction, for our length decoder and for Zydis. Property: for an
// instruction Zydis decodes (but Knights Corner's), our decoder gives the same length, the same
// rip-relative operand and the same relative branch, or refuses it; it reads no byte past an
// instruction it measures and at most 20 bytes of one it refuses, which the address sanitizer guards
// on buffers of exactly that size.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "detours/instruction_decoder.h"
#include "fuzz_game.h"
#include "unit/detours/decoder_oracle.h"

namespace {

constexpr std::size_t kMostRefusedBytes = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TestCode::DecoderOracle oracle;
  const TestCode::Verdict verdict = oracle.Judge(data, size);
  if (!verdict.difference.empty()) std::fprintf(stderr, "%s\n", verdict.difference.c_str());
  FUZZ_CHECK(verdict.difference.empty());

  std::vector<std::uint8_t> code(data, data + std::min(size, kMostRefusedBytes));
  code.resize(kMostRefusedBytes);
  Detours::Instruction instruction;
  if (!Detours::DecodeInstruction(code.data(), instruction)) return 0;
  const std::vector<std::uint8_t> own(code.begin(), code.begin() + instruction.length);
  Detours::Instruction again;
  FUZZ_CHECK(Detours::DecodeInstruction(own.data(), again) && again.length == instruction.length);
  return 0;
}
