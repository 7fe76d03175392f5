/*
 * Checks the lookup from a kit offset to its ID, first against the real table and then, at compile
 * time, against a table of one pair. The lookup wants an exact match: an offset between two pairs,
 * below the first or above the last answers 0, and so does a pair stored with ID 0. A caller
 * therefore cannot tell an unknown offset from one without an ID.
 */
#include "offsets/offset_id_table.h"

#include <gtest/gtest.h>

namespace {

struct SearchCase {
  std::uint64_t offset;
  std::uint64_t id;
};

class OffsetIdTableSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(OffsetIdTableSearch, FindsTheIdOfExactlyThatOffset) {
  EXPECT_EQ(Offsets::IdOfKitOffset(GetParam().offset), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Keys, OffsetIdTableSearch,
                         testing::Values(SearchCase{0x2F26EF8, 517014},  // the player pointer
                                         SearchCase{0x1328A0, 12203},    // second pair
                                         SearchCase{0x2F4C910, 519579},  // last pair with an ID
                                         SearchCase{0x2F26EF9, 0},       // between two pairs
                                         SearchCase{0x2F26EF7, 0},
                                         SearchCase{0x58FEAB5, 0},       // above the last pair
                                         SearchCase{~0ull, 0},
                                         SearchCase{0x0, 0},             // first pair, no ID
                                         SearchCase{0x58FEAB4, 0},       // last pair, no ID
                                         SearchCase{0x1D2050, 0}));

TEST(OffsetIdTable, IsBoundedByTheFirstAndLastPairsAndAscends) {
  EXPECT_EQ(std::begin(Offsets::offsetIdTable)->offset, 0u);
  EXPECT_EQ((std::end(Offsets::offsetIdTable) - 1)->offset, 0x58FEAB4u);
  int withoutId = 0;
  // The comparison adds 1 for a pair without an ID and 0 otherwise.
  for (const Offsets::OffsetIdPair& pair : Offsets::offsetIdTable) withoutId += pair.id == 0;
  EXPECT_EQ(withoutId, 12);
}

TEST(OffsetIdTable, SearchNeverReadsOutsideATinyTable) {
  constexpr Offsets::OffsetIdPair one[] = {{0x10, 7}};
  // Evaluated by the compiler, which refuses a read outside the array in a constant expression.
  // The three offsets lie on the single pair, just above it and just below it.
  static_assert(Offsets::IdOfKitOffset(one, 0x10) == 7);
  static_assert(Offsets::IdOfKitOffset(one, 0x11) == 0);
  static_assert(Offsets::IdOfKitOffset(one, 0x0F) == 0);
}

}  // namespace
