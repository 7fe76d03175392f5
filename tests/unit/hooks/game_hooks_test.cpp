// The game hooks installed in this process on the simulated game's objects, with a camera of the
// plugin's own: what each input, menu and frame does to the camera and what reaches the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "frame_timer.h"
#include "hooks/game_hooks.h"
#include "offsets/address_database.h"
#include "plugin.h"
#include "sim/game_object.h"
#include "sim/game_scene.h"
#include "sim/patterns.h"
#include "sim/simulated_game.h"

namespace {

using sim::GameCamera;

// The simulated game is a member, so it is built before SetUp installs hooks on its objects and is
// destroyed after TearDown has taken the toggle-POV and menu hooks off them.
class GameHooks : public testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the database file is written before it is loaded, and it is loaded before
    // the hooks are installed. The ASSERTs end SetUp at the first failure, and gtest then skips
    // the test body.
    game.WriteDatabase();
    ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
    *Config::GetCurrentConfig() = Config::UserConfig{};
    // A new camera for each test, so the shoulder side, the loading count and the dialogue fields
    // start from their initial values.
    Plugin::camera = std::make_shared<Camera::TavruneCamera>();
    ASSERT_TRUE(Hooks::InstallGameHooks());
  }

  void TearDown() override {
    // The camera goes first, then the two hooks, the same order that the exit test at the end
    // expects of the process-wide objects. The database is reset last.
    Plugin::camera.reset();
    Hooks::togglePOVHook.reset();
    Hooks::menuOpenCloseHook.reset();
    Offsets::GetDatabase().Reset();
  }

  // Dereferences the shared pointer unchecked, so it may be called only while Plugin::camera is
  // set, between SetUp and TearDown.
  Camera::TavruneCamera& Camera() { return *Plugin::camera; }

  sim::SimulatedGame game;
};

TEST_F(GameHooks, TheTogglePOVControlTogglesAndOtherButtonsArePossibleSwapKeys) {
  Config::GetCurrentConfig()->shoulderSwapKey = 42;
  struct Case {
    std::optional<const char*> control;
    bool toggles;
  };
  // The toggle last: no frame takes it here, so it stays recorded.
  const Case cases[] = {
      {"Sprint", false},
      {"toggle pov", false},
      {"Toggle POV ", false},
      {std::nullopt, false},  // the name operation answers null
      {nullptr, false},       // a name without text
      {"Toggle POV", true},
  };
  for (const Case& c : cases) {
    const std::int32_t side = Camera().PendingEvents().shoulderSide;
    sim::InputEvent event = sim::InputEvent::Button(c.control, sim::InputEvent::kKeyboard, 42);
    game.controls.Send(event);
    const char* name = c.control.value_or("(no name)");
    EXPECT_EQ(Camera().PendingEvents().povToggled, c.toggles) << (name ? name : "(no text)");
    EXPECT_EQ(Camera().PendingEvents().shoulderSide, c.toggles ? side : -side) << (name ? name : "(no text)");
  }
  EXPECT_EQ(game.controls.HandledEvents().size(), std::size(cases)) << "every event reaches the game";
}

// Each would act on the camera as a button event: the swap key's code, or the toggle-POV control.
TEST_F(GameHooks, OtherInputEventsReachOnlyTheGame) {
  Config::GetCurrentConfig()->shoulderSwapKey = 42;
  std::vector<sim::InputEvent> events = {sim::InputEvent::OtherEvent(sim::InputEvent::kMouseMove)};
  for (const char* control : {"Shout", "Toggle POV"}) {
    for (const std::uint32_t type : {1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu}) {
      sim::InputEvent event = sim::InputEvent::Button(control, sim::InputEvent::kKeyboard, 42);
      event.eventType = type;
      events.push_back(event);
    }
  }
  std::vector<const void*> sent;
  for (sim::InputEvent& event : events) {
    game.controls.Send(event);
    sent.push_back(&event);
    EXPECT_EQ(Camera().PendingEvents().shoulderSide, 1) << "type " << event.eventType;
    EXPECT_FALSE(Camera().PendingEvents().povToggled) << "type " << event.eventType;
  }
  EXPECT_EQ(game.controls.HandledEvents(), sent);
}

TEST_F(GameHooks, TheInputHandlerAnswersWhatTheGamesHandlerAnswers) {
  // The answer changes from false to true and back, so a hook that returned a constant or an
  // earlier answer would fail. The toggle event is one the plugin acts on, the mouse move one it
  // ignores.
  for (const bool answer : {false, true, false}) {
    game.controls.handlerResult = answer;
    sim::InputEvent toggle = sim::InputEvent::Button("Toggle POV", sim::InputEvent::kKeyboard, 0);
    sim::InputEvent other = sim::InputEvent::OtherEvent(sim::InputEvent::kMouseMove);
    EXPECT_EQ(game.controls.Send(toggle), answer);
    EXPECT_EQ(game.controls.Send(other), answer);
  }
}

// One row of the key table. The swap key uses a numbering in which mouse buttons are shifted by
// 256, while device and keyCode are what the event carries; flips is the outcome of the first
// send.
struct KeyCase {
  const char* name;
  std::int32_t swapKey;
  std::uint32_t device;
  std::uint32_t keyCode;
  float heldTime;
  bool flips;
};

class ShoulderSwapKey : public GameHooks, public testing::WithParamInterface<KeyCase> {};

TEST_P(ShoulderSwapKey, FlipsTheShoulderOnlyOnThePressOfTheKey) {
  const KeyCase& c = GetParam();
  Config::GetCurrentConfig()->shoulderSwapKey = c.swapKey;
  sim::InputEvent event = sim::InputEvent::Button("Shout", c.device, c.keyCode, c.heldTime);
  game.controls.Send(event);
  EXPECT_EQ(Camera().PendingEvents().shoulderSide, c.flips ? -1 : 1);
  game.controls.Send(event);
  EXPECT_EQ(Camera().PendingEvents().shoulderSide, 1) << "a second press flips back";
}

// Mouse button 1 becomes 256 + 1 = 257 and button 6 becomes 262, but button 7 is not shifted and
// so does not match 263. Keyboard codes stay as they are. The -1 row sends 0xFFFFFFFF, the same 32
// bits, so a bare comparison after a cast would wrongly match. A held time of 1e-6 still counts as
// the press, while 0.25 is a repeat.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShoulderSwapKey,
    testing::Values(KeyCase{"MouseButtonOneAs257", 257, sim::InputEvent::kMouse, 1, 0.0f, true},
                    KeyCase{"KeyboardKeyOneStaysOne", 257, sim::InputEvent::kKeyboard, 1, 0.0f, false},
                    KeyCase{"KeyboardKeyOne", 1, sim::InputEvent::kKeyboard, 1, 0.0f, true},
                    KeyCase{"MouseButtonZeroAs256", 256, sim::InputEvent::kMouse, 0, 0.0f, true},
                    KeyCase{"MouseButtonSixAs262", 262, sim::InputEvent::kMouse, 6, 0.0f, true},
                    KeyCase{"MouseButtonSevenKeepsItsCode", 263, sim::InputEvent::kMouse, 7, 0.0f, false},
                    KeyCase{"NoSwapKey", -1, sim::InputEvent::kKeyboard, 0xFFFFFFFF, 0.0f, false},
                    KeyCase{"HeldAtThePress", 30, sim::InputEvent::kKeyboard, 30, 1e-6f, true},
                    KeyCase{"HeldRepeat", 30, sim::InputEvent::kKeyboard, 30, 0.25f, false},
                    KeyCase{"OtherKey", 30, sim::InputEvent::kKeyboard, 31, 0.0f, false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(GameHooks, DialogueOpeningAndClosingIsTrackedAndTheStartPitchKeptWithCompatACC) {
  Config::GetCurrentConfig()->compatACC = true;
  game.player.SetPitch(0.25f);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", true);
  EXPECT_TRUE(Camera().PendingEvents().dialogueOpen);
  EXPECT_FALSE(Camera().PendingEvents().dialogueJustClosed);
  EXPECT_FLOAT_EQ(Camera().PendingEvents().dialogueStartPitch, 0.25f);
  game.player.SetPitch(-0.5f);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", false);
  EXPECT_FALSE(Camera().PendingEvents().dialogueOpen);
  EXPECT_TRUE(Camera().PendingEvents().dialogueJustClosed);
  EXPECT_FLOAT_EQ(Camera().PendingEvents().dialogueStartPitch, 0.25f);
}

TEST_F(GameHooks, DialogueWithoutCompatACCKeepsNoPitchAndACloseWithoutOpenIsNoJustClosed) {
  game.player.SetPitch(0.25f);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", false);
  EXPECT_FALSE(Camera().PendingEvents().dialogueJustClosed);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", true);
  EXPECT_EQ(Camera().PendingEvents().dialogueStartPitch, 0.0f);
}

TEST_F(GameHooks, LoadingMenusDisableTheCameraUntilTheLastCloses) {
  void* sink = game.player.MenuEventSink();
  // A close at zero must not go below it: a count that wrapped round would leave the camera
  // disabled.
  game.player.SendMenuEvent(sink, "Loading Menu", false);
  EXPECT_EQ(Camera().loadingMenuCount, 0) << "a close without an open stays at zero";
  game.player.SendMenuEvent(sink, "Loading Menu", true);
  game.player.SendMenuEvent(sink, "Fader Menu", true);
  // Closing one menu while "Loading Menu" is still open must not enable the camera again; that
  // happens at the close of the last one.
  game.player.SendMenuEvent(sink, "Fader Menu", false);
  EXPECT_TRUE(Camera().IsDisabled());
  game.player.SendMenuEvent(sink, "Loading Menu", false);
  EXPECT_FALSE(Camera().IsDisabled());
  // The close at the end of each pass brings the count back to 0; without it the second menu would
  // read 2.
  for (const char* menu : {"Mist Menu", "LoadWaitSpinner"}) {
    game.player.SendMenuEvent(sink, menu, true);
    EXPECT_EQ(Camera().loadingMenuCount, 1) << menu;
    game.player.SendMenuEvent(sink, menu, false);
  }
  // The count stops at 255. If it wrapped as a byte does, 300 opens would leave 300 - 256 = 44,
  // and at 256 opens the camera would be enabled in the middle of loading. After the limit a close
  // counts down from 255, giving 254, so the opens beyond it are forgotten.
  for (int i = 0; i < 300; ++i) game.player.SendMenuEvent(sink, "Loading Menu", true);
  EXPECT_EQ(Camera().loadingMenuCount, 255);
  game.player.SendMenuEvent(sink, "Loading Menu", false);
  EXPECT_EQ(Camera().loadingMenuCount, 254);
}

TEST_F(GameHooks, OtherSinksAndOtherMenusReachOnlyTheGameWhichAnswersAsAlways) {
  game.player.menuEventResult = 0xC0FFEE;
  EXPECT_EQ(game.player.SendMenuEvent(game.player.OtherMenuEventSink(), "Dialogue Menu", true), 0xC0FFEEu);
  EXPECT_EQ(game.player.SendMenuEvent(game.player.OtherMenuEventSink(), "Loading Menu", true), 0xC0FFEEu);
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), "Inventory Menu", true), 0xC0FFEEu);
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), "dialogue menu", true), 0xC0FFEEu);
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), nullptr, true), 0xC0FFEEu);
  EXPECT_FALSE(Camera().PendingEvents().dialogueOpen);
  EXPECT_EQ(Camera().loadingMenuCount, 0);
  game.player.menuEventResult = 1;
  EXPECT_EQ(game.player.SendMenuEvent(game.player.MenuEventSink(), "Loading Menu", true), 1u);
  EXPECT_EQ(game.player.MenuEventCalls().size(), 6u);
}

TEST_F(GameHooks, NullEventsReachOnlyTheGameWhichAnswersAsAlways) {
  game.controls.handlerResult = false;
  EXPECT_FALSE(game.controls.SendNoEvent());
  EXPECT_EQ(game.controls.HandledEvents(), std::vector<const void*>{nullptr});
  game.player.menuEventResult = 0xC0FFEE;
  EXPECT_EQ(game.player.SendNoMenuEvent(game.player.MenuEventSink()), 0xC0FFEEu);
  ASSERT_EQ(game.player.MenuEventCalls().size(), 1u);
  EXPECT_EQ(game.player.MenuEventCalls().back().event, nullptr);
  EXPECT_FALSE(Camera().PendingEvents().povToggled);
  EXPECT_EQ(Camera().loadingMenuCount, 0);
}

TEST_F(GameHooks, EachFrameTicksTheClockOncePinsThePlayerAndRunsTheGamesUpdate) {
  for (const std::size_t slot : {GameCamera::kFirstPersonSlot, GameCamera::kThirdPersonSlot, GameCamera::kHorsebackSlot,
                                 GameCamera::kTransitionSlot}) {
    game.camera.SetCurrentState(slot);
    // A tick moves the current time into previousTime. A second tick in the same frame would put a
    // later time there, so equality with this value shows a single tick.
    const double before = FrameTimer::CurrentTime();
    const std::size_t updates = game.camera.Updates().size();
    game.camera.RunFrame();
    EXPECT_EQ(FrameTimer::previousTime, before) << "one tick";
    ASSERT_EQ(game.camera.Updates().size(), updates + 1);
    const sim::GameCamera::Update& update = game.camera.Updates().back();
    EXPECT_EQ(update.slot, slot);
    EXPECT_EQ(update.state, game.camera.State(slot));
    // The player's count is 1 at rest. The hook holds one more reference during the game's update,
    // making 2, and has to give it back before the frame ends.
    EXPECT_EQ(update.playerRefCount, 2u) << "pinned while the game updates";
    EXPECT_EQ(game.player.RefCount(), 1u) << "released after";
  }
}

// Leaving horseback the camera takes the transition's update over: the game's update does not run,
// and the player is released all the same. The game then goes on in the third-person state.
TEST_F(GameHooks, AFrameTheCameraTakesOverSkipsTheGamesUpdateAndStillReleasesThePlayer) {
  // Declared in the test body, so the nodes stay alive through both frames that may use them.
  sim::SceneObject positionNode, transformNode;
  game.camera.SetStateNodes(GameCamera::kThirdPersonSlot, &positionNode, &transformNode);
  game.camera.SetTransition(GameCamera::kHorsebackSlot, GameCamera::kThirdPersonSlot);
  game.camera.SetCurrentState(GameCamera::kTransitionSlot);
  const double before = FrameTimer::CurrentTime();
  game.camera.RunFrame();
  EXPECT_TRUE(game.camera.Updates().empty());
  EXPECT_EQ(FrameTimer::previousTime, before) << "the clock still ticks";
  EXPECT_EQ(game.player.RefCount(), 1u);
  // The state being entered must also be back at one reference, as a leaked one would keep it
  // alive.
  EXPECT_EQ(game.camera.StateRefCount(GameCamera::kThirdPersonSlot), 1u);
  // The test sets no state before this second frame: the first frame has to have made third person
  // current, or no update would be recorded for that slot.
  game.camera.RunFrame();
  ASSERT_EQ(game.camera.Updates().size(), 1u);
  EXPECT_EQ(game.camera.Updates().back().slot, GameCamera::kThirdPersonSlot);
  EXPECT_EQ(game.player.RefCount(), 1u);
}

TEST_F(GameHooks, WithoutAPlayerAFrameStillTicksAndRunsTheGamesUpdate) {
  game.player.SetPresent(false);
  game.camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  // The clock is put at a negative time so that a tick shows without knowing its value. With no
  // player there is nothing to pin, so the count stays at 1 during the update.
  FrameTimer::currentTime = -1.0;
  game.camera.RunFrame();
  EXPECT_GE(FrameTimer::CurrentTime(), 0.0);
  ASSERT_EQ(game.camera.Updates().size(), 1u);
  EXPECT_EQ(game.camera.Updates().back().playerRefCount, 1u);
}

TEST_F(GameHooks, StatesWhoseUpdateIsNotSwappedNeverReachThePlugin) {
  game.camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  game.camera.RunFrame();
  // The time of the last hooked frame. The frames in the two slots below must leave it unchanged.
  const double lastTick = FrameTimer::CurrentTime();
  for (const std::size_t slot : {GameCamera::kSlot4, GameCamera::kSlot8}) {
    game.camera.SetCurrentState(slot);
    game.camera.RunFrame();
    EXPECT_EQ(game.camera.Updates().back().playerRefCount, 1u) << "the game's own call, unpinned";
    EXPECT_EQ(FrameTimer::CurrentTime(), lastTick) << "the clock stands still";
  }
  game.camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  game.camera.RunFrame();
  // The clock did not tick in between, so previousTime is still lastTick, and the first delta
  // afterwards covers the whole time spent in the other states.
  EXPECT_DOUBLE_EQ(FrameTimer::FrameDelta(), FrameTimer::CurrentTime() - lastTick) << "one delta spans the gap";
}

// The process-wide objects go at exit in the order they go when the host unloads the plugin. The
// camera's going is where that order shows: the camera-state swaps are undone before it, the menu-sink
// and toggle-POV swaps after it.
class GameHooksAtExitDeathTest : public GameHooks {
 protected:
  // Set inside the child process only. In the parent the same deleter runs when TearDown resets
  // the camera, and the flag keeps it silent there.
  static inline bool reportRelease = false;
};

// The camera is replaced by one whose deleter looks at the game's tables at the moment it goes.
// std::exit in the child skips TearDown and destroys the process-wide objects, but not the
// fixture, which gtest allocated, so the pointer to the simulated game is still valid in the
// deleter.
TEST_F(GameHooksAtExitDeathTest, TheCameraGoesAfterTheCameraStateSwapsAndBeforeTheMenuAndTogglePOVSwaps) {
  sim::SimulatedGame* const simulated = &game;
  Plugin::camera =
      std::shared_ptr<Camera::TavruneCamera>(new Camera::TavruneCamera, [simulated](Camera::TavruneCamera* camera) {
        delete camera;
        if (!reportRelease) return;
        bool statesRestored = true;
        for (std::size_t slot = 0; slot < GameCamera::kStateCount; ++slot)
          statesRestored = statesRestored && simulated->camera.UpdateEntry(slot) == GameCamera::OwnUpdate(slot);
        // A swap is in place while the handler's table entry holds the plugin's function, and
        // undone once it holds anything else.
        const bool menuSwapped = sim::TableEntryOf(simulated->player.MenuEventSink(), sim::GamePlayer::kHandlerSlot) ==
                                 reinterpret_cast<const void*>(&Hooks::MenuOpenCloseHook);
        const bool toggleSwapped =
            sim::TableEntryOf(simulated->controls.TogglePOVHandler(), sim::GameControls::kHandlerSlot) ==
            reinterpret_cast<const void*>(&Hooks::TogglePOVHook);
        // Written to stderr because that is the output EXPECT_EXIT matches its pattern against.
        std::fprintf(stderr, "when the camera went: camera-state swaps %s, menu-sink swap %s, toggle-POV swap %s\n",
                     statesRestored ? "undone" : "in place", menuSwapped ? "in place" : "undone",
                     toggleSwapped ? "in place" : "undone");
      });
  EXPECT_EXIT(
      {
        reportRelease = true;
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      sim::LiteralPattern(
          "when the camera went: camera-state swaps undone, menu-sink swap in place, toggle-POV swap in place"));
}

}  // namespace
