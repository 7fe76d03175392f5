// Stores over an entry while another thread reads it: each read finds the old bytes, the whole new
// ones, or a jump to itself with each byte behind it old or new. With no system calls between the
// stores the reader meets a byte-wise copy's torn forms within a few thousand rounds, and most often
// a plain copy's as well.
#include "detours/entry_store.h"

#include "detours/branch_encoding.h"
#include "unit/detours/entry_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using TestCode::CodeBlock;

struct Placement {
  const char* name;
  std::size_t offset;  // of the entry in its aligned 16 bytes
  bool absolute;       // the 14-byte absolute jump, else the 5-byte rel32 one
  bool heldAtEntry;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

const Placement kPlacements[] = {
    {.name = "JumpWithinOneAlignedWord", .offset = 0, .absolute = false, .heldAtEntry = false},
    {.name = "JumpEndingAtTheWordsLastByte", .offset = 3, .absolute = false, .heldAtEntry = false},
    {.name = "JumpAcrossTwoWords", .offset = 4, .absolute = false, .heldAtEntry = true},
    {.name = "JumpWithItsFirstTwoBytesAcrossTwoWords", .offset = 7, .absolute = false, .heldAtEntry = true},
    {.name = "AbsoluteJump", .offset = 2, .absolute = true, .heldAtEntry = true},
};

// mov [rsp+8], rbx; mov [rsp+16], rsi; push rdi; sub rsp, 0x20: what a patch replaces.
constexpr std::uint8_t kPrologue[] = {0x48, 0x89, 0x5C, 0x24, 0x08, 0x48, 0x89, 0x74,
                                      0x24, 0x10, 0x57, 0x48, 0x83, 0xEC, 0x20};

class EntryStore : public testing::TestWithParam<Placement> {};

TEST_P(EntryStore, AThreadReadingTheEntryFindsTheOldBytesTheNewOrAJumpToItself) {
  constexpr int kRounds = 4'000'000;
  alignas(TestCode::kCodeBlockSize) CodeBlock block;
  block.fill(0xCC);
  std::uint8_t* const entry = block.data() + GetParam().offset;
  const auto at = reinterpret_cast<std::uintptr_t>(entry);
  std::uint8_t jump[Detours::kAbsoluteJumpSize];
  const std::size_t length = GetParam().absolute ? Detours::kAbsoluteJumpSize : Detours::kRel32JumpSize;
  if (GetParam().absolute) {
    Detours::WriteAbsoluteJump(jump, 0x1122334455667788);
  } else {
    Detours::WriteBranch(jump, at, Detours::BranchKind::Jump, 0, at + 0x12345678);
  }
  std::uint8_t old[Detours::kAbsoluteJumpSize];
  std::copy_n(kPrologue, length, old);

  TestCode::EntryForms forms{.block = block.data(), .entry = GetParam().offset, .heldAtEntry = GetParam().heldAtEntry};
  std::copy_n(old, length, entry);
  forms.old = block;
  std::copy_n(jump, length, entry);
  forms.changed = block;
  std::copy_n(old, length, entry);

  TestCode::EntryWatch watch(forms);
  for (int round = 0; round < kRounds && !watch.Torn(); ++round) {
    Detours::StoreEntry(entry, jump, length);
    Detours::StoreEntry(entry, old, length);
  }
  EXPECT_EQ(watch.Stop(), "");
  EXPECT_EQ(block, forms.old);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryStore, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

}  // namespace
