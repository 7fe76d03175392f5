// Every unit test runs with the simulated game's string table in place, as the plugin always runs with
// the game's. The plugin resolves the game's string constructor once for the process, at the first
// handle it makes; that first handle is made here, before any test, with a database that lists the
// constructor. Later tests load and reset databases of their own without changing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/string_cache.h"
#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/game_strings.h"
#include "sim/system.h"

namespace {

class GameStringsEnvironment : public testing::Environment {
 public:
  // A folder of its own rather than a test's scratch folder, which would clear the plugin's log: death
  // tests may run this again in their child process, while the parent's test reads that log.
  void SetUp() override {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrune-game-strings-" + std::to_string(sim::ProcessId()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    sim::AddressDatabaseWriter database;
    database.Place(sim::kInternedStringConstructorId, sim::GameStrings::ConstructorFunction()).Write();
    const bool loaded = Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    const StringCache::Ref first("");
    Offsets::GetDatabase().Reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(first.Data(), sim::GameStrings::Intern("")) << "the plugin's handles must be the game's";
  }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GameStringsEnvironment);

}  // namespace
