// Look-ups in the one process-wide address database, the addresses of this process's own functions and
// objects placed under IDs, and the text listing.
#include <gtest/gtest.h>

#include <string>

#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

// Its address is what the ID look-up has to give back. It triples its argument, so a call through
// the found pointer with 7 must return 21.
int SimulatedGameFunction(int value) { return value * 3; }
int simulatedGameGlobal = 17;

class AddressDatabaseLookup : public ::testing::Test {
 protected:
  // The database outlives each test, so it is emptied here for whichever test runs next. The
  // destructor body runs before the members are destroyed, so the scratch folder still exists at
  // this point.
  ~AddressDatabaseLookup() override { Offsets::GetDatabase().Reset(); }

  sim::ScratchDirectory scratch;
  sim::AddressDatabaseWriter writer;
};

TEST_F(AddressDatabaseLookup, AddressesOfIdsAreTheFunctionsAndObjectsPlacedUnderThem) {
  // IDs are paired with real addresses in this process, so the look-up can be checked by calling
  // the function and comparing the pointers.
  writer.Place(75446, &SimulatedGameFunction).Place(514960, &simulatedGameGlobal);
  writer.Write();
  ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));

  auto* function = Offsets::AddressOfId<int (*)(int)>(75446);
  ASSERT_EQ(function, &SimulatedGameFunction);
  EXPECT_EQ(function(7), 21);
  EXPECT_EQ(Offsets::AddressOfId<int*>(514960), &simulatedGameGlobal);
  // One past the greatest ID placed: a miss gives null, not the bare module base.
  EXPECT_EQ(Offsets::AddressOfId<int*>(514961), nullptr);
}

TEST_F(AddressDatabaseLookup, OffsetOfIdIsZeroForAMissingIdAndOffsetOfLeavesTheCallersValue) {
  writer.Add(10, 0x1234).Add(20, 0x10);
  writer.Write();
  Offsets::IdDatabase& database = Offsets::GetDatabase();
  ASSERT_TRUE(database.LoadFile(1, 5, 97, 0));

  EXPECT_EQ(Offsets::OffsetOfId(10), 0x1234u);
  EXPECT_EQ(Offsets::OffsetOfId(11), 0u);
  // ID 0 is looked up like any other and misses here, so a result of 0 does not tell a missing ID
  // from one whose offset is 0. OffsetOf reports that difference through its return value.
  EXPECT_EQ(Offsets::OffsetOfId(0), 0u);
  std::uint64_t offset = 0xABCD;
  // 15 falls between the two stored IDs and 21 lies past the last, so a search that stops at the
  // nearest greater ID and one that runs off the end are both tried.
  EXPECT_FALSE(database.OffsetOf(15, offset));
  EXPECT_EQ(offset, 0xABCDu);
  EXPECT_FALSE(database.OffsetOf(21, offset));
  EXPECT_EQ(offset, 0xABCDu);
  EXPECT_TRUE(database.OffsetOf(20, offset));
  EXPECT_EQ(offset, 0x10u);
}

TEST_F(AddressDatabaseLookup, NothingIsFoundBeforeALoad) {
  Offsets::IdDatabase database;
  std::uint64_t offset = 5;
  EXPECT_FALSE(database.OffsetOf(0, offset));
  EXPECT_EQ(offset, 5u);
  EXPECT_EQ(database.AddressOf(0), nullptr);
  // This asks the process-wide database, not the local one, so it holds only while no earlier test
  // has left a database loaded.
  EXPECT_EQ(Offsets::AddressOfId<void*>(75446), nullptr);
}

TEST_F(AddressDatabaseLookup, EveryIdOfALargeDatabaseIsFoundAndNoneBetweenThem) {
  // Enough entries for the sorting and searching paths that small maps never take.
  for (std::uint64_t index = 0; index < 20000; ++index) writer.Add(10 + index * 3, (index * 7919) % 100003 * 8);
  writer.Write();
  Offsets::IdDatabase& database = Offsets::GetDatabase();
  ASSERT_TRUE(database.LoadFile(1, 5, 97, 0));
  // IDs run 10, 13, 16 and so on, so both neighbours of each ID are gaps: for 13, neither 12 nor
  // 14 may be found. The offsets are distinct but not ascending: index 12 gives 760224, and index
  // 13 wraps round to 23552.
  for (std::uint64_t index = 0; index < 20000; ++index) {
    const std::uint64_t id = 10 + index * 3;
    ASSERT_EQ(Offsets::OffsetOfId(id), (index * 7919) % 100003 * 8) << id;
    std::uint64_t offset = 1;
    ASSERT_FALSE(database.OffsetOf(id + 1, offset));
    ASSERT_FALSE(database.OffsetOf(id - 1, offset));
  }
}

TEST_F(AddressDatabaseLookup, TheListingHasOneLinePerIdInAscendingOrderWithTheOffsetInLowercaseHex) {
  // The IDs are added out of order to show that the listing sorts them. The greatest 64-bit ID
  // must print as unsigned decimal, and the entry with offset 0 must still get its line.
  writer.Add(517014, 0x2F26EF8).Add(5, 0x10).Add(0xFFFFFFFFFFFFFFFF, 0xABCDEF0123456789).Add(100, 0);
  writer.Write();
  Offsets::IdDatabase database;
  ASSERT_TRUE(database.LoadFile(1, 5, 97, 0));
  ASSERT_TRUE(database.WriteListing("Data\\SKSE\\listing.txt"));
  std::string listing = sim::ReadFile(scratch.Root() / "Data" / "SKSE" / "listing.txt");
  // Text mode on Windows writes a carriage return before each newline; dropping them lets one
  // expected string serve every platform.
  std::erase(listing, '\r');
  EXPECT_EQ(listing, "5\t10\n100\t0\n517014\t2f26ef8\n18446744073709551615\tabcdef0123456789\n");
}

TEST_F(AddressDatabaseLookup, TheListingReplacesAnOlderFileAndFailsWhereNoFileCanBeOpened) {
  writer.Add(1, 0x1);
  writer.Write();
  Offsets::IdDatabase database;
  ASSERT_TRUE(database.LoadFile(1, 5, 97, 0));
  // The old text is longer than the new, so a write that failed to truncate would leave its tail
  // behind.
  sim::WriteFile(scratch.Root() / "offsets.txt", "an older and much longer listing\n");
  ASSERT_TRUE(database.WriteListing("offsets.txt"));
  std::string listing = sim::ReadFile(scratch.Root() / "offsets.txt");
  std::erase(listing, '\r');
  EXPECT_EQ(listing, "1\t1\n");
  EXPECT_FALSE(database.WriteListing("Data"));  // a folder
  EXPECT_FALSE(database.WriteListing("no-such-folder\\offsets.txt"));
}

TEST_F(AddressDatabaseLookup, LoadingTheFixedVersionWritesTheListingToTheCurrentFolder) {
  writer.SetVersion(1, 5, 97, 0).Add(517014, 0x2F26EF8).Add(517015, 0x2F26F00);
  writer.Write();
  Offsets::LoadFixedVersionAndList();
  std::string listing = sim::ReadFile(scratch.Root() / "offsets.txt");
  std::erase(listing, '\r');
  EXPECT_EQ(listing, "517014\t2f26ef8\n517015\t2f26f00\n");
  // The load goes into the process-wide database and stays there after the listing is written.
  EXPECT_EQ(Offsets::OffsetOfId(517015), 0x2F26F00u);
}

}  // namespace
