// The sorted flat arrays behind the database's two maps hold exactly what ordered maps written entry
// by entry would hold, whatever the order and the repetitions of the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "offsets/flat_map.h"
#include "offsets/pair_sort.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

using Offsets::KeyValue;

// Describes how to draw random pairs. The mask keyBits is applied after the key is drawn:
// 0xFF00000000000000 leaves only 256 possible keys, all alike in their lower 56 bits, so 5000
// entries repeat them many times.
struct Distribution {
  const char* name;
  std::uint64_t keyRange;    // 0: the whole 64-bit range
  std::uint64_t valueRange;  // 0: the whole 64-bit range
  std::uint64_t keyBits = ~std::uint64_t{0};
};

// Keys stand for IDs and values for offsets; below 2^32 both take the loader's packed path.
const Distribution kDistributions[] = {
    {"IDs and offsets of an executable", 0x200000, 0x3000000},
    {"offsets up to the 32-bit limit", 0x200000, 0x100000000},
    {"many repeated IDs and offsets", 500, 3000},
    {"a handful of IDs and offsets", 4, 3},
    {"IDs beyond 32 bits", 0, 0x3000000},
    {"offsets beyond 32 bits", 0x200000, 0},
    {"IDs and offsets over the whole range", 0, 0},
    {"IDs differing only in the top bits", 0, 0x3000000, 0xFF00000000000000},
};

// The same seed gives the same pairs on every platform, because mt19937_64 is fully specified and
// the braces draw the key before the value.
std::vector<KeyValue> RandomPairs(const Distribution& distribution, std::size_t count, unsigned seed) {
  std::mt19937_64 random(seed);
  // Range 0 stands for all 64 bits and must skip the remainder, which would divide by zero. Range
  // 0x100000000 gives at most 0xFFFFFFFF, the last value that fits 32 bits.
  auto draw = [&random](std::uint64_t range) { return range == 0 ? random() : random() % range; };
  std::vector<KeyValue> pairs(count);
  for (KeyValue& pair : pairs) pair = {draw(distribution.keyRange) & distribution.keyBits, draw(distribution.valueRange)};
  return pairs;
}

// std::map iterates in ascending key order, so the result can be compared directly with a sorted
// flat array.
std::vector<KeyValue> Entries(const std::map<std::uint64_t, std::uint64_t>& map) {
  std::vector<KeyValue> entries;
  for (const auto& [key, value] : map) entries.push_back({key, value});
  return entries;
}

TEST(PairSort, OrdersPairsByKeyThenValueLikeAComparisonSort) {
  for (const Distribution& distribution : kDistributions) {
    // Covers nothing to sort, a single pair, the neighbouring sizes 63 and 64, and larger inputs.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64},
                                    std::size_t{1000}, std::size_t{100000}}) {
      SCOPED_TRACE(testing::Message() << distribution.name << ", " << count << " pairs");
      std::vector<KeyValue> pairs = RandomPairs(distribution, count, static_cast<unsigned>(count) + 3);
      std::vector<KeyValue> expected = pairs;
      // Pairs that compare equal are identical, so there is one correct result and an unstable
      // sort can serve as the reference.
      std::sort(expected.begin(), expected.end());
      Offsets::SortPairs(pairs);
      EXPECT_EQ(pairs, expected);
    }
  }
}

class DatabaseMaps : public ::testing::Test {
 protected:
  sim::ScratchDirectory scratch;
  Offsets::IdDatabase database;
};

TEST_F(DatabaseMaps, HoldWhatOrderedMapsWrittenEntryByEntryHold) {
  for (const Distribution& distribution : kDistributions) {
    for (const bool ascendingIds : {true, false}) {
      SCOPED_TRACE(testing::Message() << distribution.name << (ascendingIds ? ", IDs ascending" : ", IDs in any order"));
      std::vector<KeyValue> entries = RandomPairs(distribution, 5000, 99);
      // A stable sort keeps entries with the same ID in their drawn order, so the last one drawn
      // is still the last one written and still wins.
      if (ascendingIds)
        std::stable_sort(entries.begin(), entries.end(), [](const KeyValue& a, const KeyValue& b) { return a.key < b.key; });
      std::map<std::uint64_t, std::uint64_t> idToOffset;
      std::map<std::uint64_t, std::uint64_t> offsetToId;
      sim::AddressDatabaseWriter writer;
      for (const auto& [id, offset] : entries) {
        writer.Add(id, offset);
        // A later entry overwrites an earlier one, separately in each direction. Entries (1, 5),
        // (1, 7), (2, 7) give 1 to 7 and 2 to 7 one way, and 5 to 1 and 7 to 2 the other: offset 5
        // still leads to ID 1, although ID 1 no longer has that offset.
        idToOffset.insert_or_assign(id, offset);
        offsetToId.insert_or_assign(offset, id);
      }
      // The same object is loaded again for each distribution and order, so a load must replace
      // both maps completely.
      ASSERT_TRUE(database_test::Load(database, writer));
      const Offsets::FlatMap& loadedIdToOffset = database_test::Inspect::IdToOffset(database);
      const Offsets::FlatMap& loadedOffsetToId = database_test::Inspect::OffsetToId(database);
      // Comparing whole sequences checks the order and the absence of extra or repeated keys as
      // well as the values.
      EXPECT_EQ(std::vector(loadedIdToOffset.begin(), loadedIdToOffset.end()), Entries(idToOffset));
      EXPECT_EQ(std::vector(loadedOffsetToId.begin(), loadedOffsetToId.end()), Entries(offsetToId));
      for (const auto& [id, offset] : idToOffset) {
        // Look-up by key is checked apart from iteration, since correct contents do not prove that
        // the search reaches every entry.
        const std::uint64_t* found = loadedIdToOffset.Find(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(*found, offset);
      }
    }
  }
}

}  // namespace
