// Our length decoder against Zydis, over the entries of real compiled x86-64 code and over random bytes.
#include "detours/relocation.h"
#include "unit/detours/decoder_oracle.h"
#include "unit/detours/pe_function_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using TestCode::DecoderOracle;
using TestCode::Judgement;
using TestCode::Tally;
using TestCode::Verdict;

// Wine's own DLLs and programs, compiled for 64-bit Windows: installed with Wine for the Windows tests.
constexpr const char* kWinePeFolder = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";

void PrintTally(const char* input, const Tally& tally) {
  std::printf("%s: %llu instructions compared with Zydis, %llu refused, %llu in agreement "
              "(%llu of Knights Corner left out)\n",
              input, static_cast<unsigned long long>(tally.compared), static_cast<unsigned long long>(tally.refused),
              static_cast<unsigned long long>(tally.agreed), static_cast<unsigned long long>(tally.leftOut));
}

TEST(InstructionDecoderAgainstZydis, AgreesOnTheFunctionEntriesOfWinesCompiledCode) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(kWinePeFolder, error))
    if (item.is_regular_file()) files.push_back(item.path());
  ASSERT_FALSE(files.empty()) << "Wine's 64-bit PE files are not in " << kWinePeFolder
                              << " (tools/install-dependencies installs them with the package wine64)";
  std::sort(files.begin(), files.end());

  const DecoderOracle oracle;
  Tally tally;
  std::size_t entries = 0;
  for (const auto& file : files) {
    const TestCode::PeImage image(file);
    ASSERT_EQ(image.Error(), "");
    for (const std::span<const std::uint8_t> code : image.FunctionEntries()) {
      ++entries;
      // The instructions a detour may move, or those up to the first after which control does not go on.
      for (std::size_t offset = 0; offset < Detours::kMaxSavedBytes && offset < code.size();) {
        const Verdict verdict = oracle.Judge(code.data() + offset, code.size() - offset);
        tally.Count(verdict.judgement);
        if (verdict.judgement == Judgement::NotAnInstruction) break;
        ASSERT_TRUE(verdict.difference.empty())
            << verdict.difference << "\n  in " << file.filename() << ", " << offset << " bytes into a function";
        if (verdict.endsFlow) break;
        offset += verdict.length;
      }
    }
  }
  std::printf("%zu PE files, %zu function entries\n", files.size(), entries);
  PrintTally("Wine's function entries", tally);
  EXPECT_GT(entries, 0u);
}

// Under the sanitizers every decode costs many times as much: a shorter run there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kRandomStrings = 1'000'000;
#else
constexpr std::size_t kRandomStrings = 4'000'000;
#endif

// Random bytes, most of them opening with one opcode map's escape, so that each map's opcodes under each
// mandatory prefix come up often; the rest stay as drawn, prefixes and all.
class RandomInstructions {
 public:
  const std::array<std::uint8_t, 32>& Next() {
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
      const std::uint64_t word = generator();
      std::memcpy(bytes.data() + i, &word, 8);
    }
    const std::uint64_t choice = generator();
    std::size_t at = 0;
    switch (choice % 8) {
      case 0: break;  // as drawn
      case 1: case 2: case 3: case 4: {
        // A mandatory prefix or none, REX or none, then the one-byte map, 0F, 0F 38 or 0F 3A.
        constexpr std::uint8_t kMandatory[] = {0x00, 0x66, 0xF2, 0xF3};
        if (const std::uint8_t prefix = kMandatory[(choice >> 8) % 4]; prefix != 0) bytes[at++] = prefix;
        if ((choice >> 16) % 2 == 0) bytes[at++] = static_cast<std::uint8_t>(0x40 | ((choice >> 20) & 0x0F));
        const std::uint64_t map = choice % 8;
        if (map >= 2) bytes[at++] = 0x0F;
        if (map == 3) bytes[at++] = 0x38;
        if (map == 4) bytes[at++] = 0x3A;
        break;
      }
      case 5: bytes[at] = 0xC5; break;
      default:
        // Three-byte VEX with the map 0F, 0F 38 or 0F 3A (the others are undefined).
        bytes[at++] = 0xC4;
        bytes[at] = static_cast<std::uint8_t>((bytes[at] & 0xE0) | (1 + (choice >> 8) % 3));
        break;
    }
    return bytes;
  }

 private:
  std::mt19937_64 generator{20240611};
  std::array<std::uint8_t, 32> bytes{};
};

TEST(InstructionDecoderAgainstZydis, AgreesOnRandomByteStrings) {
  const DecoderOracle oracle;
  RandomInstructions strings;
  Tally tally;
  for (std::size_t i = 0; i < kRandomStrings; ++i) {
    const std::array<std::uint8_t, 32>& bytes = strings.Next();
    const Verdict verdict = oracle.Judge(bytes.data(), bytes.size());
    tally.Count(verdict.judgement);
    ASSERT_TRUE(verdict.difference.empty()) << verdict.difference;
  }
  std::printf("%zu random byte strings\n", kRandomStrings);
  PrintTally("Random byte strings", tally);
}

}  // namespace
