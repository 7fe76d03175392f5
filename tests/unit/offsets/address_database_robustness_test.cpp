// Whatever bytes stand in the database file, a load ends in true or false: never a crash, a hang, a
// sanitizer report or an allocation for entries the file cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <string>

#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

using database_test::Inspect;
using sim::Coding;
using sim::Scaling;

// One database object takes every load of a test in turn, so anything a failed load left over from
// the one before would show.
class AddressDatabaseRobustness : public ::testing::Test {
 protected:
  sim::ScratchDirectory scratch;
  Offsets::IdDatabase database;
};

// A small file with a module name, every coding of IDs and offsets, in bytes and in pointer units.
std::string VariedDatabase() {
  // The entries are added in a fixed order because the Next, Plus and Minus codings depend on the
  // entry before. Absolute64 comes first in each round and so replaces the running values,
  // including the two starting ones. Rounds also overlap: round 0 reaches ID 0x100000001 through
  // Next, and round 1 opens with that same ID, so the valid file already holds repeated IDs.
  sim::AddressDatabaseWriter writer;
  writer.SetModuleName("SkyrimSE.exe");
  const Coding codings[] = {Coding::Absolute64, Coding::Next,       Coding::Plus8,      Coding::Minus8,
                            Coding::Plus16,     Coding::Minus16,    Coding::Absolute16, Coding::Absolute32};
  std::uint64_t id = 1000;
  std::uint64_t offset = 0x4000;
  for (std::uint64_t round = 0; round < 3; ++round) {
    // Only the middle round counts in pointer units, which needs offsets divisible by 8. That is
    // why its Next step adds 8 instead of 1, and why the other steps and the per-round additions
    // are multiples of 8.
    const bool scaled = round == 1;
    for (const Coding coding : codings) {
      switch (coding) {
        case Coding::Next: id += 1; offset += scaled ? 8 : 1; break;
        // Each step must fit the width of its coding: 200 fits one unsigned byte, and the 16-bit
        // steps below fit two.
        case Coding::Plus8: id += 200; offset += 0x80; break;
        case Coding::Minus8: id -= 100; offset -= 0x40; break;
        case Coding::Plus16: id += 0x1000; offset += 0x2000; break;
        case Coding::Minus16: id -= 0x800; offset -= 0x1000; break;
        case Coding::Absolute16: id = 0x1234 + round; offset = 0x5678 + 8 * round; break;
        case Coding::Absolute32: id = 0x123456 + round; offset = 0x2F26EF8 + 8 * round; break;
        default: id = 0x1'0000'0000 + round; offset = 0x7'0000'0000 + 8 * round; break;
      }
      writer.Add(id, offset, coding, coding, scaled ? Scaling::PointerUnits : Scaling::Bytes);
    }
  }
  return writer.Bytes();
}

// Applies one of five kinds of damage to its own copy of the bytes. All choices come from the
// caller's generator, so a seed reproduces its file within one build. Another standard library may
// turn the same seed into different damage, since the results of uniform_int_distribution are not
// fixed by the standard.
std::string Corrupt(std::string bytes, std::mt19937& random) {
  // Gives 0 to bound - 1. The bound must be at least 1, as 0 would wrap round to the greatest
  // size, so the input must not be empty.
  auto below = [&random](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
  auto randomByte = [&random] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); };
  switch (below(5)) {
    case 0:  // a few flipped bytes
      // The mask is 1 to 255, never 0, so each flip changes its byte, though two flips may land on
      // the same one.
      for (std::size_t flips = 1 + below(4); flips > 0; --flips) bytes[below(bytes.size())] ^= static_cast<char>(1 + below(255));
      break;
    case 1:  // cut short
      // The new length is at most one less than the old and may be 0, so the empty file is tried
      // too.
      bytes.resize(below(bytes.size()));
      break;
    case 2: {  // one header field set to a value at a boundary
      const std::int32_t values[] = {0, 1, -1, 2, 7, 8, 65535, 65536, INT_MAX, INT_MIN, static_cast<std::int32_t>(random())};
      const std::int32_t value = values[below(std::size(values))];
      // Picks one of the 4-byte words at positions 0 to 28. The value is then written lowest byte
      // first, so 65536 becomes 00 00 01 00, and the loop stops at the end of the data.
      const std::size_t field = below(8) * 4;
      for (std::size_t index = 0; index < 4 && field + index < bytes.size(); ++index)
        bytes[field + index] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF);
      break;
    }
    case 3:  // bytes inserted
      // Inserts 1 to 8 copies of a single random byte. The position may equal the size, which
      // appends them.
      bytes.insert(below(bytes.size() + 1), std::string(1 + below(8), randomByte()));
      break;
    default:  // a stretch of noise
      for (std::size_t index = below(bytes.size()), end = std::min(bytes.size(), index + 1 + below(32)); index < end; ++index)
        bytes[index] = randomByte();
      break;
  }
  return bytes;
}

TEST_F(AddressDatabaseRobustness, ThousandsOfCorruptedFilesLoadOrFailCleanly) {
  const std::string valid = VariedDatabase();
  // The undamaged file must load, or the failures counted below would say nothing about the
  // damage.
  ASSERT_TRUE(database_test::LoadBytes(database, valid));
  int loaded = 0;
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    const std::string corrupted = Corrupt(valid, random);
    if (database_test::LoadBytes(database, corrupted)) {
      ++loaded;
      const Offsets::FlatMap& idToOffset = Inspect::IdToOffset(database);
      const Offsets::FlatMap& offsetToId = Inspect::OffsetToId(database);
      // True for neighbours that are equal or descending, so finding none proves the keys strictly
      // ascending. Keys 5, 7, 7 would be caught at the two sevens.
      auto ascendingKeys = [](const Offsets::KeyValue& a, const Offsets::KeyValue& b) { return a.key >= b.key; };
      ASSERT_EQ(std::adjacent_find(idToOffset.begin(), idToOffset.end(), ascendingKeys), idToOffset.end()) << seed;
      ASSERT_EQ(std::adjacent_find(offsetToId.begin(), offsetToId.end(), ascendingKeys), offsetToId.end()) << seed;
    } else {
      // A failed load must also drop what an earlier seed loaded successfully into the same
      // object.
      ASSERT_TRUE(Inspect::IdToOffset(database).empty()) << seed;
      ASSERT_TRUE(Inspect::OffsetToId(database).empty()) << seed;
      ASSERT_EQ(Inspect::ModuleBase(database), nullptr) << seed;
    }
  }
  // Both outcomes must have been exercised for the run to mean anything.
  EXPECT_GT(loaded, 100);
  EXPECT_LT(loaded, 2900);
}

TEST_F(AddressDatabaseRobustness, AnEntryCountFarBeyondTheFileFailsAtOnce) {
  // The file ends at once, after a few entries, or after many, while its header claims INT_MAX of
  // them each time.
  for (const int entriesPresent : {0, 3, 100000}) {
    SCOPED_TRACE(entriesPresent);
    sim::AddressDatabaseWriter writer;
    for (int index = 0; index < entriesPresent; ++index) writer.Add(100 + index, 0x1000 + index);
    writer.SetEntryCount(INT_MAX);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(database_test::Load(database, writer));
    // A generous limit: it catches a loader that works through two billion absent entries, not one
    // that is merely slow.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    database_test::ExpectEmpty(database);
  }
}

}  // namespace
