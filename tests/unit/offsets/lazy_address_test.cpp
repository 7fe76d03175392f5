// Game addresses named by fixed runtime-1.5.97 offsets, resolved at first use through the offset table
// and the address database.
#include "offsets/lazy_address.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sim/address_database_writer.h"
#include "sim/game_camera.h"
#include "sim/game_player.h"
#include "sim/scratch_directory.h"
#include "sim/system.h"

namespace {

// The host's fixed offsets of two game variables; the game lists them under the simulated game's IDs.
constexpr std::uint64_t kPlayerPointerOffset = 0x2F26EF8;
constexpr std::uint64_t kPlayerCameraOffset = 0x2EC59B8;
using sim::kPlayerCameraId;
using sim::kPlayerPointerId;

class LazyAddresses : public testing::Test {
 protected:
  // Other tests in this process share the database, and the test that reads before a load needs it
  // empty from the start.
  void SetUp() override { Offsets::GetDatabase().Reset(); }
  ~LazyAddresses() override { Offsets::GetDatabase().Reset(); }

  // Replaces the contents of the process-wide database with the writer's entries. It returns void
  // because the ASSERT macros require that; a failure leaves only this helper, and the calling
  // test carries on.
  void LoadDatabase(sim::AddressDatabaseWriter& writer) {
    writer.Write();
    ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  }

  sim::ScratchDirectory scratch;
};

// Follows the whole path: the fixed offset leads to an ID through the offset table, the ID to an
// offset through the database, and that offset is added to the module base. Both offsets are equal
// here, so the raw one must come back plus the base.
TEST_F(LazyAddresses, AHolderResolvesToTheModuleBasePlusTheOffsetTheDatabaseGivesItsId) {
  sim::AddressDatabaseWriter writer;
  writer.Add(kPlayerPointerId, kPlayerPointerOffset);
  LoadDatabase(writer);
  const Offsets::LazyAddress<void*> player(kPlayerPointerOffset);
  EXPECT_EQ(player.Offset(), kPlayerPointerOffset) << "construction keeps the raw offset";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(player.Get()), sim::MainModuleBase() + kPlayerPointerOffset);
}

TEST_F(LazyAddresses, AHolderReadBeforeTheDatabaseLoadedStaysNull) {
  const Offsets::LazyAddress<void*> player(kPlayerPointerOffset);
  // This first read settles the holder on null, so it has to come before the load.
  EXPECT_EQ(player.Get(), nullptr);
  sim::AddressDatabaseWriter writer;
  writer.Add(kPlayerPointerId, kPlayerPointerOffset);
  LoadDatabase(writer);
  EXPECT_EQ(player.Get(), nullptr) << "a null is never retried";
  // The free function looks the offset up afresh, which shows that the null above comes from the
  // holder and not from the database.
  EXPECT_NE(Offsets::AddressOfKitOffset<void*>(kPlayerPointerOffset), nullptr) << "though the database has it now";
}

TEST_F(LazyAddresses, AResolvedHolderKeepsItsAddressWhateverTheDatabaseSaysLater) {
  int first = 0;
  int second = 0;
  sim::AddressDatabaseWriter writer;
  // Places the address of a local variable under the ID, so the two loads give different answers
  // that are easy to tell apart.
  writer.Place(kPlayerPointerId, &first);
  LoadDatabase(writer);
  const Offsets::LazyAddress<int*> player(kPlayerPointerOffset);
  EXPECT_EQ(player.Get(), &first);
  sim::AddressDatabaseWriter moved;
  moved.Place(kPlayerPointerId, &second);
  LoadDatabase(moved);
  // Even a direct call to Resolve returns the kept address instead of asking the database, which
  // by now says &second.
  EXPECT_EQ(player.Resolve(), &first);
}

// Both holders have the type LazyAddress<int*>, so an address cached per type instead of per
// object would make the second return the first one's variable.
TEST_F(LazyAddresses, TwoHoldersOfOneTypeKeepTheirOwnAddresses) {
  int playerVariable = 0;
  int cameraVariable = 0;
  sim::AddressDatabaseWriter writer;
  writer.Place(kPlayerCameraId, &cameraVariable).Place(kPlayerPointerId, &playerVariable);
  LoadDatabase(writer);
  const Offsets::LazyAddress<int*> player(kPlayerPointerOffset);
  const Offsets::LazyAddress<int*> camera(kPlayerCameraOffset);
  EXPECT_EQ(player.Get(), &playerVariable);
  EXPECT_EQ(camera.Get(), &cameraVariable);
}

// Tries three separate points of failure: an offset listed without an ID, an offset the table
// lacks, and an ID the database lacks.
TEST_F(LazyAddresses, OffsetsWithoutAnIdOrMissingFromTheDatabaseGiveNull) {
  sim::AddressDatabaseWriter writer;
  writer.Add(kPlayerPointerId, kPlayerPointerOffset);
  LoadDatabase(writer);
  EXPECT_EQ(Offsets::AddressOfKitOffset<void*>(0x1D2050), nullptr) << "listed without an ID";
  EXPECT_EQ(Offsets::AddressOfKitOffset<void*>(0x2F26EF9), nullptr) << "not listed";
  EXPECT_EQ(Offsets::AddressOfKitOffset<void*>(kPlayerCameraOffset), nullptr) << "ID not in the database";
  // A missing ID gives module offset 0, so code that forms an address must test for 0 before
  // adding the base, or it would return the module base itself.
  EXPECT_EQ(Offsets::ModuleOffsetOfKitOffset(kPlayerCameraOffset), 0u);
  EXPECT_EQ(Offsets::ModuleOffsetOfKitOffset(kPlayerPointerOffset), kPlayerPointerOffset);
}

// The menu-name hash is a member function nothing else in this executable asks for: its address is
// resolved here for the first time.
TEST_F(LazyAddresses, AMemberFunctionMissingFromTheDatabaseIsNullNotTheBareModuleBase) {
  sim::AddressDatabaseWriter writer;
  writer.Add(kPlayerPointerId, kPlayerPointerOffset);
  LoadDatabase(writer);
  // The call returns a pointer to the slot that holds the address, so the slot's content and its
  // identity are checked separately.
  void** address = Offsets::MemberFunctionAddress<0xC06570>();
  EXPECT_EQ(*address, nullptr);
  EXPECT_EQ(Offsets::MemberFunctionAddress<0xC06570>(), address) << "one cached address";
}

TEST_F(LazyAddresses, ConcurrentFirstReadsAgreeOnTheOneAddress) {
  int playerVariable = 0;
  sim::AddressDatabaseWriter writer;
  writer.Place(kPlayerPointerId, &playerVariable);
  LoadDatabase(writer);
  for (int round = 0; round < 20; ++round) {
    // Each round needs a new holder, because one that is already resolved would no longer race on
    // its first read.
    const Offsets::LazyAddress<int*> player(kPlayerPointerOffset);
    // Holds the readers back until all eight have been started, so that their first reads overlap
    // as closely as possible.
    std::atomic<bool> go{false};
    // Sized before any thread starts and never resized, so each reader can write its own element
    // without a lock.
    std::vector<int*> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
      readers.emplace_back([&, i] {
        while (!go) std::this_thread::yield();
        seen[i] = player.Get();
      });
    go = true;
    // The readers use this round's locals by reference, so all must have finished before the
    // results are read and the locals go out of scope.
    for (std::thread& reader : readers) reader.join();
    for (int* address : seen) EXPECT_EQ(address, &playerVariable);
  }
}

}  // namespace
