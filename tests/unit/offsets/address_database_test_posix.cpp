// What only the POSIX build can show of the address database: how much a load allocates (through the
// counting operator new linked into the unit tests), a listing the disk refuses, and the fatal end of
// the fixed-version listing tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "allocation/allocation_counter.h"
#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

class AddressDatabasePosix : public ::testing::Test {
 protected:
  sim::ScratchDirectory scratch;
  Offsets::IdDatabase database;
};

// The read buffer and the odd small block.
constexpr std::int64_t kFixedCost = 256 * 1024;

TEST_F(AddressDatabasePosix, AnEntryCountBeyondTheFileReservesOnlyWhatTheFileCanHold) {
  for (const int entriesPresent : {0, 3, 50000}) {
    SCOPED_TRACE(entriesPresent);
    sim::AddressDatabaseWriter writer;
    for (int index = 0; index < entriesPresent; ++index) writer.Add(100 + index, 0x1000 + index);  // one byte each
    writer.SetEntryCount(INT_MAX);
    writer.Write();
    Offsets::IdDatabase fresh;
    const allocation::PeakMeter meter;
    EXPECT_FALSE(fresh.LoadFile(1, 5, 97, 0));
    // At most one reserved entry per byte of the file.
    EXPECT_LE(meter.PeakAboveStart(), kFixedCost + 16 * (entriesPresent + 64));
  }
}

TEST_F(AddressDatabasePosix, ALoadHoldsLittleMoreThanItsTwoMaps) {
  struct Case {
    const char* name;
    bool shuffled;
    std::uint64_t firstId;
    // The two maps (16 bytes an entry each, and a little more for their search indexes); for wide IDs
    // out of order a position index of 4 bytes an entry on top while sorting.
    std::int64_t bytesPerEntry;
  };
  const Case cases[] = {
      {"ascending IDs", false, 10, 34},
      {"shuffled IDs", true, 10, 34},
      {"ascending IDs beyond 32 bits", false, 1ull << 40, 34},
      {"shuffled IDs beyond 32 bits", true, 1ull << 40, 38},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    constexpr int kEntries = 100000;
    std::vector<std::uint64_t> ids(kEntries);
    for (int index = 0; index < kEntries; ++index) ids[index] = test.firstId + 2 * index;
    if (test.shuffled) std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    sim::AddressDatabaseWriter writer;
    std::mt19937 random(11);
    for (const std::uint64_t id : ids) writer.Add(id, 0x1000 + random() % 0x3000000);
    writer.Write();
    Offsets::IdDatabase fresh;  // nothing of an earlier load to free on the way
    const allocation::PeakMeter meter;
    ASSERT_TRUE(fresh.LoadFile(1, 5, 97, 0));
    EXPECT_LE(meter.PeakAboveStart(), kFixedCost + test.bytesPerEntry * kEntries);
  }
}

TEST_F(AddressDatabasePosix, AListingTheDiskCannotTakeIsAFailure) {
  sim::AddressDatabaseWriter writer;
  writer.Add(1, 0x10).Write();
  ASSERT_TRUE(database.LoadFile(1, 5, 97, 0));
  EXPECT_FALSE(database.WriteListing("/dev/full"));
}

TEST_F(AddressDatabasePosix, LoadingTheFixedVersionEndsTheProcessWhenItsFileIsMissing) {
  EXPECT_EXIT(Offsets::LoadFixedVersionAndList(), ::testing::ExitedWithCode(1), "Failed to load offset database\\.");
}

}  // namespace
