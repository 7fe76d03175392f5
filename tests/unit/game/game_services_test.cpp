// The game services reached by fixed offset: references by handle, counted for the caller, and the
// game's heap.
#include <gtest/gtest.h>

#include "game/game_heap.h"
#include "game/game_reference_lookup.h"
#include "offsets/address_database.h"
#include "sim/game_object.h"
#include "sim/simulated_game.h"

namespace {

// Gives each test its own simulated game and a loaded address database. Inside this namespace the
// plain name GameServices means this fixture, so the simulator's class has to be written
// sim::GameServices.
class GameServices : public testing::Test {
 protected:
  void SetUp() override {
    game.WriteDatabase();
    ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  }
  // The database outlives the fixture, so it is reset here, before the game member is destroyed.
  ~GameServices() override { Offsets::GetDatabase().Reset(); }

  sim::SimulatedGame game;
};

TEST_F(GameServices, AReferenceLookedUpByHandleIsHeldCountedUntilItsHolderGoes) {
  alignas(16) std::uint8_t reference[0x100] = {};
  // Starting at 1 stands for an owner elsewhere, so the lookup must give 2 and the release must
  // return to 1, not 0.
  sim::FieldAt<std::uint32_t>(reference, sim::GameServices::kReferenceRefCount) = 1;
  game.services.references[0x100A2F] = reference;
  {
    Game::CountedReference found = Game::LookupReferenceByHandle(0x100A2F);
    EXPECT_EQ(static_cast<void*>(found.Get()), reference);
    EXPECT_EQ(sim::FieldAt<std::uint32_t>(reference, sim::GameServices::kReferenceRefCount), 2u);
    // The move must hand over the single count and empty its source. If both objects still held
    // it, leaving the block would release twice and end at 0.
    Game::CountedReference moved = std::move(found);
    EXPECT_EQ(found.Get(), nullptr);
  }
  EXPECT_EQ(sim::FieldAt<std::uint32_t>(reference, sim::GameServices::kReferenceRefCount), 1u);
  EXPECT_EQ(Game::LookupReferenceByHandle(0x100A30).Get(), nullptr) << "a handle that names nothing";
}

TEST_F(GameServices, TheHeapIsTheGamesOwn) {
  void* block = Game::HeapAllocate(48, 16, true);
  ASSERT_NE(block, nullptr);
  Game::HeapFree(block, true);
  // Stops the test before the indexing below if either call was not recorded.
  ASSERT_EQ(game.services.HeapCalls().size(), 2u);
  const sim::GameServices::HeapCall& allocation = game.services.HeapCalls()[0];
  EXPECT_EQ(allocation.heap, sim::GameServices::HeapObject());
  EXPECT_EQ(allocation.size, 48u);
  EXPECT_EQ(allocation.alignment, 16u);
  EXPECT_TRUE(allocation.aligned);
  EXPECT_EQ(game.services.HeapCalls()[1].block, block);
  EXPECT_EQ(game.services.HeapCalls()[1].heap, sim::GameServices::HeapObject());
}

}  // namespace
