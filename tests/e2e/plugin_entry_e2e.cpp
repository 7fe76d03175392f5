// Start-up through the two exports, the way the host calls them.
#include <gtest/gtest.h>

#include "sim/dialog_watcher.h"
#include "sim/patterns.h"
#include "sim/simulated_game.h"

namespace {

// Tests compare the whole log with this line plus what they expect after it, so one extra or
// missing line fails them.
const std::string kQueryBegin = "Tavrune plugin query begin\n";
// Looked for in the dialog and, with a line break added, in the log, so it has to match the
// plugin's text letter for letter.
const std::string kDatabaseFailure =
    "Failed to load game offset database. Visit https://www.nexusmods.com/skyrimspecialedition/mods/32444 to "
    "aquire the correct database file.";
const std::string kVersionWarning =
    "This module was compiled for skse 1.5.97, you are running an unsupported version. You may experience "
    "crashes or other strange issues.";

// Each test gets a fresh game and writes the database itself, because the fixture leaves that step
// out.
class PluginQuery : public testing::Test {
 protected:
  sim::SimulatedGame game;
};
using PluginQueryDeathTest = PluginQuery;

TEST_F(PluginQuery, AcceptsTheGameWithItsDatabaseAndNamesThePlugin) {
  game.WriteDatabase();
  EXPECT_TRUE(game.Query());
  EXPECT_EQ(game.host.info.infoVersion, 1u);
  EXPECT_STREQ(game.host.info.name, "Tavrune");
  EXPECT_EQ(game.host.info.version, 12u);
  EXPECT_EQ(game.Log(), kQueryBegin);
}

TEST_F(PluginQuery, RefusesTheEditorWithoutALogLineAfterTheFirst) {
  game.WriteDatabase();
  game.host.record.isEditor = 1;
  // This runtime differs from 1.5.97 too. As the log holds no version warning afterwards, the
  // editor check must end the query before the version is judged.
  game.host.record.runtimeVersion = 0x01060000;
  EXPECT_FALSE(game.Query());
  EXPECT_STREQ(game.host.info.name, "Tavrune") << "the information record is filled before the check";
  EXPECT_EQ(game.Log(), kQueryBegin);
}

TEST_F(PluginQuery, LoadsAnotherRuntimeWithOneWarning) {
  game.WriteDatabase();
  game.host.record.runtimeVersion = 0x01060541;
  EXPECT_TRUE(game.Query());
  EXPECT_EQ(game.Log(), kQueryBegin + kVersionWarning + "\n");
}

// One way to spoil the database. Write is a plain function pointer, so the lambdas given for it
// can't capture anything.
struct BrokenDatabase {
  const char* name;
  void (*Write)(const sim::SimulatedGame& game);
};

class PluginQueryWithBrokenDatabaseDeathTest : public testing::TestWithParam<BrokenDatabase> {
 protected:
  sim::SimulatedGame game;
};

// A missing or unreadable database is fatal, even in the editor: the check comes first.
TEST_P(PluginQueryWithBrokenDatabaseDeathTest, EndsTheProcessWithTheDatabaseTextAndLogsIt) {
  GetParam().Write(game);
  game.host.record.isEditor = 1;
  // The statement runs in a child process, since the exit would otherwise end the test program.
  // The log check below still sees the child's lines because they outlive it.
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        game.Query();
      },
      testing::ExitedWithCode(1), sim::DialogPattern(kDatabaseFailure));
  EXPECT_EQ(game.Log(), kQueryBegin + kDatabaseFailure + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Databases, PluginQueryWithBrokenDatabaseDeathTest,
    testing::Values(BrokenDatabase{"Missing", [](const sim::SimulatedGame&) {}},
                    BrokenDatabase{"WrongFormat",
                                   [](const sim::SimulatedGame& game) { game.Database().SetFormat(2).Write(); }},
                    BrokenDatabase{"CutShort",
                                   [](const sim::SimulatedGame& game) {
                                     const std::string bytes = game.Database().Bytes();
                                     // Dropping only the final byte leaves the header intact, so
                                     // the load has to notice the end of the data at the very last
                                     // entry.
                                     sim::WriteFile(sim::AddressDatabasePath(), bytes.substr(0, bytes.size() - 1));
                                   }}),
    [](const testing::TestParamInfo<BrokenDatabase>& info) { return std::string(info.param.name); });

class PluginLoad : public testing::Test {
 protected:
  // Load is tested only after a successful query, which in turn needs the database on disk;
  // ASSERT_TRUE skips the test body if that fails.
  void SetUp() override {
    game.WriteDatabase();
    ASSERT_TRUE(game.Query());
  }

  sim::SimulatedGame game;
};
using PluginLoadDeathTest = PluginLoad;

TEST_F(PluginLoad, RegistersWithTheHostDetoursRenderShutdownAndSaysSo) {
  EXPECT_TRUE(game.Load());
  ASSERT_EQ(game.host.listeners.size(), 1u);
  EXPECT_EQ(game.host.listeners[0].handle, game.host.pluginHandle);
  EXPECT_EQ(game.host.listeners[0].sender, "SKSE");
  // Load only hands the callback over. The natives are registered when the host runs it, so their
  // log line is absent here.
  EXPECT_EQ(game.host.papyrusCallbacks.size(), 1u);
  EXPECT_TRUE(game.renderer.ShutdownEntryRewritten());
  EXPECT_EQ(game.Log(), kQueryBegin + "Tavrune loaded!\n");
}

TEST_F(PluginLoad, PapyrusCallbackRegistersTheNativesAndLogs) {
  ASSERT_TRUE(game.Load());
  EXPECT_TRUE(game.host.RegisterPapyrus());
  EXPECT_EQ(game.Log(), kQueryBegin + "Tavrune loaded!\nPapyrus native function registration completed.\n");
}

TEST_F(PluginLoad, RenderShutdownReachesThePluginThenRunsTheGamesOwnCodeOnce) {
  ASSERT_TRUE(game.Load());
  // The counter is static and may already have counted runs from earlier tests, so the test
  // compares against a starting value: from 2 it must reach 3. Staying at 2 would mean the detour
  // swallowed the game's code, and 4 that it ran twice.
  const int before = sim::GameRenderer::ShutdownRuns();
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), before + 1);
}

struct LoadFailure {
  const char* name;
  void (*Break)(sim::SimulatedGame& game);
  const char* text;
};

// Has no SetUp like PluginLoad's, because the game must be broken before the database is written
// and queried.
class PluginLoadFailureDeathTest : public testing::TestWithParam<LoadFailure> {
 protected:
  sim::SimulatedGame game;
};

TEST_P(PluginLoadFailureDeathTest, EndsTheProcessWithItsTextAndLogsIt) {
  GetParam().Break(game);
  // Comes after Break so that an ID erased from gameThings is missing from the file. The database
  // stays well formed, so the query succeeds and only Load fails.
  game.WriteDatabase();
  ASSERT_TRUE(game.Query());
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        game.Load();
      },
      testing::ExitedWithCode(1), sim::DialogPattern(GetParam().text));
  EXPECT_EQ(game.Log(), kQueryBegin + GetParam().text + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PluginLoadFailureDeathTest,
    testing::Values(
        LoadFailure{"NoMessaging", [](sim::SimulatedGame& game) { game.host.offersMessaging = false; },
                    "Failed to load messaging interface! This error is fatal, will not load."},
        LoadFailure{"NoPapyrus", [](sim::SimulatedGame& game) { game.host.offersPapyrus = false; },
                    "Failed to load scripting interface! This error is fatal, will not load."},
        LoadFailure{"NoRenderShutdownInDatabase",
                    [](sim::SimulatedGame& game) { game.gameThings.erase(sim::kRenderShutdownId); },
                    "Failed to place detour on target function(Render Shutdown), this error is fatal."}),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

}  // namespace
