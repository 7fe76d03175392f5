// The game hooks through the built plugin: what the first game load or start swaps in the game's
// tables, what a frame and an event then do, and that unloading puts the game's entries back.
#include <gtest/gtest.h>

#include "sim/dialog_watcher.h"
#include "sim/game_object.h"
#include "sim/patterns.h"
#include "sim/simulated_game.h"
#include "sim/system.h"

namespace {

using sim::GameCamera;

// Eleven camera states whose update entry must differ from the game's once the first game has
// begun. The test of a shared class takes the first and last entries of this list as its pair, so
// both ends must be hooked states and must differ from each other.
constexpr std::size_t kHookedSlots[] = {
    GameCamera::kFirstPersonSlot, GameCamera::kThirdPersonSlot, GameCamera::kSlot12,         GameCamera::kHorsebackSlot,
    GameCamera::kSlot7,           GameCamera::kSlot2,           GameCamera::kSlot3,          GameCamera::kSlot1,
    GameCamera::kSlot5,           GameCamera::kSlot11,          GameCamera::kTransitionSlot,
};
// These states must keep the game's own update after the hooks go in, which catches a swap that
// reaches too far. The frames test uses kSlot4 as its unhooked example.
constexpr std::size_t kGameOnlySlots[] = {GameCamera::kSlot4, GameCamera::kSlot8};

// The parameter is the type of the host message that begins the game, so each test body runs once
// for a loaded save and once for a new game.
class GameHooksThroughThePlugin : public testing::TestWithParam<std::uint32_t> {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test sends messages to a
  // plugin that did not start.
  void SetUp() override { ASSERT_TRUE(game.StartPlugin()); }

  sim::SimulatedGame game;
};

// Three readings of the same tables are compared: before the game message, after it, and after the
// unload.
TEST_P(GameHooksThroughThePlugin, GoInOnTheFirstGameAndComeOutAtUnload) {
  // Both entries are read before the message. Unlike the camera updates, which OwnUpdate can name
  // at any time, they have no other source for the value that must come back.
  const void* ownHandler = sim::TableEntryOf(game.controls.TogglePOVHandler(), sim::GameControls::kHandlerSlot);
  const void* ownSink = sim::TableEntryOf(game.player.MenuEventSink(), sim::GamePlayer::kHandlerSlot);
  game.host.Send(GetParam());
  for (const std::size_t slot : kHookedSlots)
    EXPECT_NE(game.camera.UpdateEntry(slot), sim::GameCamera::OwnUpdate(slot)) << "slot " << slot;
  for (const std::size_t slot : kGameOnlySlots)
    EXPECT_EQ(game.camera.UpdateEntry(slot), sim::GameCamera::OwnUpdate(slot)) << "slot " << slot;
  EXPECT_NE(sim::TableEntryOf(game.controls.TogglePOVHandler(), sim::GameControls::kHandlerSlot), ownHandler);
  EXPECT_NE(sim::TableEntryOf(game.player.MenuEventSink(), sim::GamePlayer::kHandlerSlot), ownSink);

  game.UnloadPlugin();
  // This loop covers every state slot, not just the hooked ones, so an unload that wrote to a
  // wrong slot would also show.
  for (std::size_t slot = 0; slot < sim::GameCamera::kStateCount; ++slot)
    EXPECT_EQ(game.camera.UpdateEntry(slot), sim::GameCamera::OwnUpdate(slot)) << "slot " << slot;
  EXPECT_EQ(sim::TableEntryOf(game.controls.TogglePOVHandler(), sim::GameControls::kHandlerSlot), ownHandler);
  EXPECT_EQ(sim::TableEntryOf(game.player.MenuEventSink(), sim::GamePlayer::kHandlerSlot), ownSink);
}

// With two hooked states of one class the later swap displaces the earlier one's replacement: only
// undoing the swaps in reverse order gives the game its own update back.
TEST_P(GameHooksThroughThePlugin, TwoHookedStatesOfOneClassGiveTheGameItsUpdateBackAtUnload) {
  const std::size_t first = kHookedSlots[0];
  const std::size_t last = kHookedSlots[std::size(kHookedSlots) - 1];
  // From here both states use the class of `first`, so the game's own update for either is
  // OwnUpdate(first). Call it A: the earlier swap saves A and writes R1, the later one saves R1
  // and writes R2. Undone in reverse, the entry goes R2, R1, A. Undone in swap order, it would get
  // A and then R1, and keep pointing at the plugin's replacement after the unload.
  game.camera.ShareClass(last, first);
  game.host.Send(GetParam());
  EXPECT_NE(game.camera.UpdateEntry(first), GameCamera::OwnUpdate(first));
  game.UnloadPlugin();
  EXPECT_EQ(game.camera.UpdateEntry(first), GameCamera::OwnUpdate(first));
  // The expected value is the update of `first`, not of `last`, because the shared class has only
  // that one.
  EXPECT_EQ(game.camera.UpdateEntry(last), GameCamera::OwnUpdate(first));
}

// The replacements must hand each call on to the game and return the game's own answer; the sim
// records what reached it.
TEST_P(GameHooksThroughThePlugin, FramesAndEventsPassThroughToTheGame) {
  game.host.Send(GetParam());
  game.host.Send(GetParam());  // a second game changes nothing
  // Three hooked states and one that the game keeps, so that both kinds of frame are compared in
  // one run.
  for (const std::size_t slot :
       {GameCamera::kThirdPersonSlot, GameCamera::kSlot1, GameCamera::kSlot4, GameCamera::kHorsebackSlot}) {
    game.camera.SetCurrentState(slot);
    game.camera.RunFrame();
    EXPECT_EQ(game.camera.Updates().back().slot, slot);
    // A hooked frame must reach the game's update with one extra reference on the player: 2 in a
    // hooked state, 1 in kSlot4.
    const bool hooked = slot != GameCamera::kSlot4;
    EXPECT_EQ(game.camera.Updates().back().playerRefCount, hooked ? 2u : 1u) << "slot " << slot;
    // The extra reference must be gone when the frame ends. A leaked one would show here, and
    // would also raise the counts of the next slots.
    EXPECT_EQ(game.player.RefCount(), 1u);
  }
  // Four frames give exactly four game updates, so no hook swallows a frame or runs the game's
  // update twice, even after the repeated game message.
  EXPECT_EQ(game.camera.Updates().size(), 4u);

  // The handler's result is set to false for one event and true for the other, so a replacement
  // that returned a fixed value would fail one of the two checks.
  game.controls.handlerResult = false;
  sim::InputEvent toggle = sim::InputEvent::Button("Toggle POV", sim::InputEvent::kKeyboard, 0);
  EXPECT_FALSE(game.controls.Send(toggle));
  game.controls.handlerResult = true;
  sim::InputEvent key = sim::InputEvent::Button("Jump", sim::InputEvent::kKeyboard, 57);
  EXPECT_TRUE(game.controls.Send(key));
  // Both events must arrive at the game's handler, the toggle included: the hook may look at an
  // event but not keep it.
  EXPECT_EQ(game.controls.HandledEvents().size(), 2u);

  // The value only has to be recognisable in the return of both sinks, which shows that the game's
  // result comes back unchanged.
  game.player.menuEventResult = 7;
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), "Loading Menu", true), 7u);
  EXPECT_EQ(game.player.SendMenuEvent(game.player.OtherMenuEventSink(), "Dialogue Menu", true), 7u);
}

// Render shutdown does not unload the plugin, so the swapped entries are still called afterwards.
// A frame, an input event and a menu event must each still get through to the game.
TEST_P(GameHooksThroughThePlugin, AfterRenderShutdownFramesOnlyReachTheGame) {
  game.host.Send(GetParam());
  sim::GameRenderer::Shutdown();
  game.host.Send(GetParam());  // no second camera
  game.camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  game.camera.RunFrame();
  EXPECT_EQ(game.camera.Updates().back().slot, GameCamera::kThirdPersonSlot);
  sim::InputEvent toggle = sim::InputEvent::Button("Toggle POV", sim::InputEvent::kKeyboard, 0);
  EXPECT_TRUE(game.controls.Send(toggle));
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", true), game.player.menuEventResult);
}

// The two message types are the save-loaded and new-game ones. The lambda turns them into words
// because they become part of the test names.
INSTANTIATE_TEST_SUITE_P(GameLoadedOrStarted, GameHooksThroughThePlugin, testing::Values(3u, 7u),
                         [](const testing::TestParamInfo<std::uint32_t>& info) {
                           return info.param == 3 ? std::string("Loaded") : std::string("Started");
                         });

// These texts are matched against what the process prints as it ends, so they must follow the
// plugin's wording. All camera states share the third text, which therefore does not tell which
// state failed.
constexpr const char* kTogglePOVFailure =
    "Failed to place detour on target virtual function(togglePOVHandler), this error is fatal.";
constexpr const char* kMenuSinkFailure =
    "Failed to place detour on target virtual function(menuOpenCloseEvent), this error is fatal.";
constexpr const char* kCameraStateFailure =
    "Failed to place detour on target virtual function(TESCameraState Update), this error is fatal.";

// Loading the first game ends the process with `text`.
void ExpectTheFirstGameToEndTheProcessWith(sim::SimulatedGame& game, const char* text) {
  // EXPECT_EXIT runs the block in a child process, so the exit with code 1 does not take the test
  // run with it. The pattern is matched against the child's standard error, so the watcher must
  // live inside the block and write the dialog there. If Send returns instead of ending the
  // process, the check fails.
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        game.host.Send(3);
      },
      testing::ExitedWithCode(1), sim::DialogPattern(text));
}

// `Object` is a function and not a pointer because the parameters are built before any test has a
// game to take the object from.
struct BrokenTable {
  const char* name;
  void* (*Object)(sim::SimulatedGame& game);
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup; without it a failure message would show the
// struct as raw bytes.
void PrintTo(const BrokenTable& table, std::ostream* out) { *out << table.name; }

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix should stay
// if the class is renamed.
class GameHookFailureDeathTest : public testing::TestWithParam<BrokenTable> {
 protected:
  sim::SimulatedGame game;
};

// A table the plugin cannot make writable ends the process with the swap's text.
TEST_P(GameHookFailureDeathTest, EndsTheProcessWithTheSwapsText) {
  // The first pointer in the object is its function table. Start-up must still succeed with the
  // bad table in place, since the swap is tried only when the first game begins.
  sim::FieldAt<void*>(GetParam().Object(game), 0) = sim::UnwritablePage();
  ASSERT_TRUE(game.StartPlugin());
  ExpectTheFirstGameToEndTheProcessWith(game, GetParam().text);
}

// One case for each kind of swap: input handler, menu sink and camera state.
INSTANTIATE_TEST_SUITE_P(
    Tables, GameHookFailureDeathTest,
    testing::Values(BrokenTable{"TogglePOVHandler",
                                [](sim::SimulatedGame& game) { return game.controls.TogglePOVHandler(); },
                                kTogglePOVFailure},
                    BrokenTable{"MenuEventSink", [](sim::SimulatedGame& game) { return game.player.MenuEventSink(); },
                                kMenuSinkFailure},
                    BrokenTable{"HorseState",
                                [](sim::SimulatedGame& game) { return game.camera.State(GameCamera::kHorsebackSlot); },
                                kCameraStateFailure}),
    [](const testing::TestParamInfo<BrokenTable>& info) { return std::string(info.param.name); });

// `Remove` takes one object away from a running game, and `text` is what the swap that needed it
// must then report.
struct MissingObject {
  const char* name;
  void (*Remove)(sim::SimulatedGame& game);
  const char* text;
};
void PrintTo(const MissingObject& object, std::ostream* out) { *out << object.name; }

class MissingGameObjectDeathTest : public testing::TestWithParam<MissingObject> {
 protected:
  sim::SimulatedGame game;
};

// An object the hooks go into that the game has not made ends the process with the text of its swap.
TEST_P(MissingGameObjectDeathTest, EndsTheProcessWithTheTextOfItsSwap) {
  // The plugin starts while the object still exists, and only then is it removed. What counts is
  // therefore the state of the game when the message arrives.
  ASSERT_TRUE(game.StartPlugin());
  GetParam().Remove(game);
  ExpectTheFirstGameToEndTheProcessWith(game, GetParam().text);
}

// The variable holds a pointer to the object, so one read leads from the variable's address to the
// object itself.
void* SingletonOf(void* variable) { return sim::FieldAt<void*>(variable, 0); }

INSTANTIATE_TEST_SUITE_P(
    Objects, MissingGameObjectDeathTest,
    testing::Values(MissingObject{"Controls",
                                  [](sim::SimulatedGame&) {
                                    // Here the whole controls object is absent; the next case
                                    // keeps it and clears only its handler pointer. Both levels
                                    // must be checked before the swap, and both end with the same
                                    // text.
                                    sim::FieldAt<void*>(sim::GameControls::SingletonVariable(), 0) = nullptr;
                                  },
                                  kTogglePOVFailure},
                    MissingObject{"TogglePOVHandler",
                                  [](sim::SimulatedGame&) {
                                    sim::FieldAt<void*>(SingletonOf(sim::GameControls::SingletonVariable()),
                                                        sim::GameControls::kTogglePOVHandler) = nullptr;
                                  },
                                  kTogglePOVFailure},
                    MissingObject{"Player", [](sim::SimulatedGame& game) { game.player.SetPresent(false); },
                                  kMenuSinkFailure},
                    MissingObject{"PlayerCamera",
                                  [](sim::SimulatedGame&) {
                                    // Without the camera object no state can be reached at all,
                                    // while the last case empties a single state slot. Both must
                                    // report the camera text.
                                    sim::FieldAt<void*>(sim::GameCamera::SingletonVariable(), 0) = nullptr;
                                  },
                                  kCameraStateFailure},
                    MissingObject{"TransitionState",
                                  [](sim::SimulatedGame& game) { game.camera.EmptySlot(GameCamera::kTransitionSlot); },
                                  kCameraStateFailure}),
    [](const testing::TestParamInfo<MissingObject>& info) { return std::string(info.param.name); });

}  // namespace
