// The movement and sitting tests over the player's movement word, the horseback flag test, the
// unknown-bit reports and the race names.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "camera/game_state.h"
#include "camera/game_state_known_bits.h"
#include "log.h"
#include "sim/scratch_directory.h"
#include "unit/game_fixture.h"

namespace {

using test::GameTest;
using GameStateFlags = GameTest;

// Sets bits in the player's movement and action words, or a race name, and checks the yes-or-no
// functions that read them, without the precedence that picks a single player action. A row of
// this struct lists the bits to set and the seven answers expected. The tables of known bits are
// compared with lists written out in the test, and the report of unknown bits is judged by its
// lines in a log file. The log tests depend on their order: open the log, report, close it, and
// only then read and count.
struct MovementCase {
  const char* name;
  std::vector<unsigned> bits;
  bool walking, running, sprinting, sneaking, swimming, sitting, sitStateHigh;
};

class GameStateMovement : public GameTest, public testing::WithParamInterface<MovementCase> {};

TEST_P(GameStateMovement, FollowsItsBitCombination) {
  const MovementCase& c = GetParam();
  std::uint32_t word = 0;
  for (const unsigned bit : c.bits) word |= std::uint32_t{1} << bit;
  player.SetMovementBits(word);

  // The answers do not exclude each other: with bits 0, 3, 6, 7 and 8 set, walking, running and
  // sprinting are all true, so a caller that wants one of them has to rank them itself.
  EXPECT_EQ(GameState::IsWalking(Player()), c.walking);
  EXPECT_EQ(GameState::IsRunning(Player()), c.running);
  EXPECT_EQ(GameState::IsSprinting(Player()), c.sprinting);
  EXPECT_EQ(GameState::IsSneaking(Player()), c.sneaking);
  EXPECT_EQ(GameState::IsSwimming(Player()), c.swimming);
  // Sitting needs bits 14 and 15 together, so the values 3 and 7 sit and 5 does not. Value 7 is
  // also high, so this answer and the next can both be true.
  EXPECT_EQ(GameState::IsSitting(Player()), c.sitting);
  EXPECT_EQ(GameState::IsSitStateHigh(Player()), c.sitStateHigh);
}

// Walking, running and sprinting need a bit of 0/1 and one of 2/3 besides their own; the sit state
// is bits 14 to 17 read as a number, high from 6.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateMovement,
    testing::Values(MovementCase{"None", {}, false, false, false, false, false, false, false},
                    MovementCase{"Bits0And6", {0, 6}, false, false, false, false, false, false, false},
                    MovementCase{"Bits2And6", {2, 6}, false, false, false, false, false, false, false},
                    MovementCase{"Bits1And3And6", {1, 3, 6}, true, false, false, false, false, false, false},
                    MovementCase{"Bits0And2And7", {0, 2, 7}, false, true, false, false, false, false, false},
                    MovementCase{"Bits1And2And8", {1, 2, 8}, false, false, true, false, false, false, false},
                    MovementCase{"AllThreeOwnBits", {0, 3, 6, 7, 8}, true, true, true, false, false, false, false},
                    MovementCase{"Bit9", {9}, false, false, false, true, false, false, false},
                    MovementCase{"Bit10", {10}, false, false, false, false, true, false, false},
                    MovementCase{"Bits14And15Value3", {14, 15}, false, false, false, false, false, true, false},
                    MovementCase{"Bits14And16Value5", {14, 16}, false, false, false, false, false, false, false},
                    MovementCase{"Bits15And16Value6", {15, 16}, false, false, false, false, false, false, true},
                    MovementCase{"Bits14To16Value7", {14, 15, 16}, false, false, false, false, false, true, true},
                    MovementCase{"Bit17Value8", {17}, false, false, false, false, false, false, true}),
    [](const testing::TestParamInfo<MovementCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateFlags, TheHorsebackFlagNeedsActionBits3And12AndMovementBit16) {
  // The first row has all three bits and each of the others lacks one; in the last, bit 15 is set
  // in place of bit 16.
  const struct {
    std::uint32_t action, movement;
    bool expected;
  } cases[] = {
      {sim::Bits({3, 12}), sim::Bits({16}), true},
      {sim::Bits({3}), sim::Bits({16}), false},
      {sim::Bits({12}), sim::Bits({16}), false},
      {sim::Bits({3, 12}), sim::Bits({15}), false},
  };
  for (const auto& c : cases) {
    player.SetActionBits(c.action);
    player.SetMovementBits(c.movement);
    EXPECT_EQ(GameState::HasActionBits3And12AndMovementBit16(Player()), c.expected)
        << "action " << c.action << ", movement " << c.movement;
  }
}

// Movement bits 11 and 24 and action bits 0 and 31 are outside the known tables. Masking them away
// in the readers would hide them from a check for unknown bits.
TEST_F(GameStateFlags, TheFlagReadersReturnEveryBitUnknownOnesIncluded) {
  player.SetMovementBits(sim::Bits({0, 11, 24, 31}));
  player.SetActionBits(sim::Bits({0, 6, 31}));
  EXPECT_EQ(GameState::GetMovementBits(Player()).to_ulong(), sim::Bits({0, 11, 24, 31}));
  EXPECT_EQ(GameState::GetActionBits(Player()).to_ulong(), sim::Bits({0, 6, 31}));
}

// The lists repeat the tables, so a bit that becomes known must be added in both places. All 32
// bits are tried, which finds a bit too many as well as one missing: movement bits 11, 12, 13, 18,
// 19, 20 and 24 must stay unknown.
TEST(GameStateKnownBits, TheTablesHoldExactlyTheKnownBits) {
  const std::initializer_list<unsigned> movement = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 14, 15,
                                                    16, 17, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31};
  const std::initializer_list<unsigned> action = {3, 5, 6, 7, 8, 10, 11, 12, 13};
  for (unsigned bit = 0; bit < 32; ++bit) {
    EXPECT_EQ(GameState::knownMovementBits.Contains(bit),
              std::find(movement.begin(), movement.end(), bit) != movement.end())
        << "movement bit " << bit;
    EXPECT_EQ(GameState::knownActionBits.Contains(bit), std::find(action.begin(), action.end(), bit) != action.end())
        << "action bit " << bit;
  }
}

// The search goes on one character after the last match began, so overlapping matches count: "aa"
// is found twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The plugin's log in a scratch game folder, at the level a test names.
class GameStateUnknownBits : public testing::Test {
 protected:
  void OpenLog(IDebugLog::LogLevel level) {
    IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
    IDebugLog::SetLogLevel(level);
    // The print level stays at fatal errors whatever level a test names, so the tests differ in
    // the log level alone.
    IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
  }
  // Closes the log before reading it, so that no line is still waiting in a buffer. Call it once,
  // after the last report.
  std::string ClosedLog() {
    IDebugLog::Close();
    return scratch.ReadLog();
  }

  sim::ScratchDirectory scratch;
};

TEST_F(GameStateUnknownBits, EachUnknownBitIsLoggedOnceAtDebugLevel) {
  OpenLog(IDebugLog::kLevel_DebugMessage);
  GameState::UnknownBitReport report("movement");
  // One report object makes all sixty checks and remembers what it has logged, so bits 11 and 24
  // appear once each. Bit 12 first comes afterwards and must still be logged: the memory is kept
  // per bit, not for the report as a whole.
  for (int frame = 0; frame < 60; ++frame) report.Check(sim::Bits({0, 11, 24}), GameState::knownMovementBits);
  report.Check(sim::Bits({12}), GameState::knownMovementBits);

  const std::string log = ClosedLog();
  EXPECT_EQ(Occurrences(log, "movement bit 11 "), 1u) << log;
  EXPECT_EQ(Occurrences(log, "movement bit 24 "), 1u) << log;
  EXPECT_EQ(Occurrences(log, "movement bit 12 "), 1u) << log;
  EXPECT_EQ(Occurrences(log, "movement bit 0 "), 0u) << log;
}

TEST_F(GameStateUnknownBits, AboveDebugLevelTheReportIsSilent) {
  OpenLog(IDebugLog::kLevel_Message);
  GameState::UnknownBitReport report("action");
  // Action bit 0 is not in the known table and would be logged at debug level, so the log level is
  // what keeps it out.
  report.Check(sim::Bits({0}), GameState::knownActionBits);
  EXPECT_EQ(Occurrences(ClosedLog(), "action bit 0 "), 0u);
}

struct RaceCase {
  const char* name;
  bool vampireLord, werewolf;
};

class GameStateRace : public GameTest, public testing::WithParamInterface<RaceCase> {};

TEST_P(GameStateRace, NamesCompareExactlyAndCaseSensitively) {
  sim::Race race(GetParam().name);
  player.SetRace(race.Address());
  EXPECT_EQ(GameState::IsVampireLord(Player()), GetParam().vampireLord);
  EXPECT_EQ(GameState::IsWerewolf(Player()), GetParam().werewolf);
}

// No name function here, so GoogleTest numbers the cases; names with a space, or empty ones, would
// not be valid test names. The trailing space, the lower case and the shortened name each rule out
// a looser comparison.
INSTANTIATE_TEST_SUITE_P(Table, GameStateRace,
                         testing::Values(RaceCase{"Vampire Lord", true, false}, RaceCase{"Werewolf", false, true},
                                         RaceCase{"vampire lord", false, false}, RaceCase{"werewolf", false, false},
                                         RaceCase{"Vampire Lord ", false, false}, RaceCase{"Vampire", false, false},
                                         RaceCase{"", false, false}));

TEST_F(GameStateFlags, NoRaceOrAnEmptyNameIsNeither) {
  // The first pair runs with the fixture's player, who has no race yet; the second has a race that
  // was given no name.
  EXPECT_FALSE(GameState::IsVampireLord(Player()));
  EXPECT_FALSE(GameState::IsWerewolf(Player()));
  sim::Race unnamed;
  player.SetRace(unnamed.Address());
  EXPECT_FALSE(GameState::IsVampireLord(Player()));
  EXPECT_FALSE(GameState::IsWerewolf(Player()));
}

}  // namespace
