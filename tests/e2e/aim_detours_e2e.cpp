// The aim detours through the built plugin in the simulated game: the first game load or start detours
// the game's camera-offset and projectile-launch functions, whose trampolines then run the game's own
// machine code. The offset vector in each camera mode, the velocity of the player's arrows and of
// others', the shooter's motion, render shutdown during a launch on another thread, and detours that
// cannot be placed. Expected velocities come from the launch rule written out here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec3.hpp>

#include "sim/dialog_watcher.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_scene.h"
#include "sim/patterns.h"
#include "sim/simulated_game.h"

namespace {

using sim::GameCamera;
using sim::GameProjectiles;

// The plugin gets this message after it has started. The detours go in while it handles the
// message, so a test that only starts the plugin still has both functions as the game made them.
constexpr std::uint32_t kPostLoadGame = 3;
// A projectile carries its shooter as a handle, and the launch resolves it through
// `game.services.references`. The fixture maps this one to the player and the next to `other`.
constexpr std::uint32_t kPlayerHandle = 0x14;
constexpr std::uint32_t kOtherHandle = 0x2F;
constexpr float kPitch = 0.2f;
constexpr float kYaw = 0.7f;
constexpr float kSpeed = 5000.0f;
// The game's tilt of an arrow when Skyrim.ini does not set it: 2.5 degrees.
constexpr float kArrowTilt = 2.5f * 0.017453292f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr sim::Point kZero{0.0f, 0.0f, 0.0f};

// The launch rule: the direction of (pitch, yaw), a positive pitch pointing down, `power` long.
glm::vec3 Velocity(float pitch, float yaw, float power) {
  // With the tilted pitch of about 0.156, yaw 0.7 and power 2500, `l` is about 2469 and the result
  // about (1591, 1889, -389). Yaw 0 points along +y and a quarter turn along +x.
  const float l = std::cos(-pitch) * power;
  return {l * std::sin(yaw), l * std::cos(yaw), std::sin(-pitch) * power};
}

// A bow drawn and the first power factor below 1: the arrow takes the tilt.
glm::vec3 ArrowVelocity(float power) { return Velocity(kPitch - kArrowTilt, kYaw, power); }

// The tolerance is small beside the 30 and -40 that the motion cases add, so a lost or doubled
// shooter's motion still fails the comparison.
void ExpectVelocity(const sim::Point& actual, const glm::vec3& expected) {
  // The aim comes back from the game's quaternion: its angles are the scene's up to rounding.
  EXPECT_NEAR(actual.x, expected.x, 0.05f);
  EXPECT_NEAR(actual.y, expected.y, 0.05f);
  EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

// Sets up a player in third person with both shooters registered, but starts nothing. Each test
// makes its own changes, calls Start, and then asks for offsets or launches arrows.
class AimThroughThePlugin : public testing::Test {
 protected:
  AimThroughThePlugin() {
    player.SetPosition(100.0f, 200.0f, 50.0f);
    // The body's yaw of 0.5 differs from the camera's 0.7, so an arrow sent along the body's
    // facing would miss the expected velocity.
    player.SetRotation(0.0f, 0.0f, 0.5f);
    player.SetLoadedData(&loadedData);
    player.SetProcess(&process);
    loadedData.SetRoot(&root);
    head.SetWorldPosition(100.0f, 200.0f, 170.0f);
    root.AddDescendant("NPC Head [Head]", head);
    game.camera.SetLookRotation(GameCamera::kThirdPersonSlot, kPitch, kYaw);
    game.camera.SetCurrentState(GameCamera::kThirdPersonSlot);
    game.services.references[kPlayerHandle] = game.player.Address();
    game.services.references[kOtherHandle] = other.Address();
    // Half of `kSpeed` gives the power of 2500 that the launch tests expect. The factor is also
    // below 1, which `ArrowVelocity` needs for its tilt to apply.
    game.projectiles.firstPowerFactor = 0.5f;
  }

  // The settings file holds `keys`; the host starts the plugin and a game is loaded.
  void Start(const std::string& keys = "") {
    // `keys` is the inside of a JSON object without its braces: the empty default writes `{}`. The
    // file is written before the plugin starts, so the settings are in place by then.
    sim::WriteFile(game.scratch.PluginsFolder() / "Tavrune.json", "{" + keys + "}");
    ASSERT_TRUE(game.StartPlugin());
    game.host.Send(kPostLoadGame);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) game.camera.RunFrame();
  }
  // Call it before Frames, so that the frames run with the bow already in hand. The weapon and the
  // action bit go together, as in every launch test that expects the plugin's velocity.
  void DrawBow() {
    process.SetEquipped(0, bow.Address());
    player.SetActionBits(sim::Bits({6}));
  }
  // The game asks for the camera's offset vector on its camera thread, this one.
  sim::Point AskOffset(bool flag = false) { return sim::GameCameraOffset::Ask(game.camera.Singleton(), flag); }
  // The game's projectile code runs on a thread of its own.
  static void LaunchOnAnotherThread(sim::Projectile& projectile) {
    // The join comes before the return, so the reference stays valid for the thread and the caller
    // can read the velocity and the call list without a lock.
    std::thread([&projectile] { GameProjectiles::Launch(projectile); }).join();
  }
  // What the game records when the plugin launches an arrow itself: both power factors, in this
  // order, and no Launch. A Launch entry in the list means the trampoline ran instead.
  std::vector<GameProjectiles::Call> FactorCalls(sim::Projectile& projectile) {
    return {{GameProjectiles::Routine::FirstPowerFactor, projectile.Address()},
            {GameProjectiles::Routine::SecondPowerFactor, projectile.Address()}};
  }

  // Members are initialized in declaration order, and `player` is taken from `game`, so `game` has
  // to stay above it.
  sim::SimulatedGame game;
  sim::ActorFields player = game.player.Actor();
  sim::LoadedData loadedData;
  sim::ActorProcess process;
  sim::SceneObject root, head;
  sim::Actor other;
  sim::Weapon bow{7};
  sim::ProjectileForm arrow{0.0f, kSpeed};
};

TEST_F(AimThroughThePlugin, TheFirstGameDetoursBothFunctionsWhoseTrampolinesRunTheGamesCode) {
  // Start is not used here, because the entries must be looked at between the plugin's start and
  // the message.
  ASSERT_TRUE(game.StartPlugin());
  EXPECT_FALSE(game.cameraOffset.entry.Rewritten());
  EXPECT_FALSE(game.projectiles.launchEntry.Rewritten());
  game.host.Send(kPostLoadGame);
  EXPECT_TRUE(game.cameraOffset.entry.Rewritten());
  EXPECT_TRUE(game.projectiles.launchEntry.Rewritten());

  // First person is a mode in which the detour hands the question on, so the answer and the
  // recorded camera and flag show that the trampoline ran the game's code with its arguments
  // intact.
  game.camera.SetCurrentState(GameCamera::kFirstPersonSlot);
  EXPECT_EQ(AskOffset(), game.cameraOffset.answer);
  ASSERT_EQ(game.cameraOffset.Calls().size(), 1u);
  EXPECT_EQ(game.cameraOffset.Calls()[0].camera, game.camera.Singleton());
  EXPECT_FALSE(game.cameraOffset.Calls()[0].flag);

  // Another shooter's arrow is handed on too, which exercises the launch trampoline.
  sim::Projectile projectile(&arrow, kOtherHandle);
  LaunchOnAnotherThread(projectile);
  EXPECT_EQ(projectile.Velocity(), GameProjectiles::kGameVelocity);
  EXPECT_EQ(game.projectiles.Calls(),
            (std::vector<GameProjectiles::Call>{{GameProjectiles::Routine::Launch, projectile.Address()}}));
}

// One camera mode and the answer expected in it. `zero` means the plugin answers with the zero
// vector; otherwise the game's own answer must come through.
struct OffsetCase {
  const char* name;
  std::size_t slot;
  bool flag = false;
  bool firstPersonViewShown = false;  // compatIFPV with the face node's bit 0 set
  bool zero;
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the struct's bytes.
void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.name; }

class CameraOffsetThroughThePlugin : public AimThroughThePlugin, public testing::WithParamInterface<OffsetCase> {};

TEST_P(CameraOffsetThroughThePlugin, IsZeroInTheModesThePluginPlacesAndTheGamesAnswerElsewhere) {
  const OffsetCase& c = GetParam();
  sim::SceneObject faceNode;
  if (c.firstPersonViewShown) {
    faceNode.SetFlags(1);
    root.AddDescendant("BSFaceGenNiNodeSkinned", faceNode);
  }
  Start(c.firstPersonViewShown ? R"("compatIFPV": true)" : "");
  // No frame runs between this and the question, so the detour has to judge the mode from the
  // game's state at the moment it is asked.
  game.camera.SetCurrentState(c.slot);
  EXPECT_EQ(AskOffset(c.flag), c.zero ? kZero : game.cameraOffset.answer);
  // The value alone would not show who answered. In a zero case the game's function must not run
  // at all, and elsewhere it must run exactly once.
  EXPECT_EQ(game.cameraOffset.Calls().size(), c.zero ? 0u : 1u);
}

// The three zero modes appear again with the flag set, and two of them with the first-person view
// shown. Either condition turns the zero vector back into the game's answer.
INSTANTIATE_TEST_SUITE_P(
    Modes, CameraOffsetThroughThePlugin,
    testing::Values(
        OffsetCase{.name = "ThirdPerson", .slot = GameCamera::kThirdPersonSlot, .zero = true},
        OffsetCase{.name = "Horseback", .slot = GameCamera::kHorsebackSlot, .zero = true},
        OffsetCase{.name = "Slot12", .slot = GameCamera::kSlot12, .zero = true},
        OffsetCase{.name = "FirstPerson", .slot = GameCamera::kFirstPersonSlot, .zero = false},
        OffsetCase{.name = "Transition", .slot = GameCamera::kTransitionSlot, .zero = false},
        OffsetCase{.name = "Slot1", .slot = GameCamera::kSlot1, .zero = false},
        OffsetCase{.name = "ThirdPersonFlagged", .slot = GameCamera::kThirdPersonSlot, .flag = true, .zero = false},
        OffsetCase{.name = "HorsebackFlagged", .slot = GameCamera::kHorsebackSlot, .flag = true, .zero = false},
        OffsetCase{.name = "Slot12Flagged", .slot = GameCamera::kSlot12, .flag = true, .zero = false},
        OffsetCase{.name = "ThirdPersonShownInFirstPerson",
                   .slot = GameCamera::kThirdPersonSlot,
                   .firstPersonViewShown = true,
                   .zero = false},
        OffsetCase{.name = "HorsebackShownInFirstPerson",
                   .slot = GameCamera::kHorsebackSlot,
                   .firstPersonViewShown = true,
                   .zero = false}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// The player is kept once there is one: an offset asked for before that finds none, and must not keep
// the later ones from finding it.
TEST_F(AimThroughThePlugin, AnOffsetAskedBeforeThereIsAPlayerLeavesTheLaterOnesThePlayer) {
  // With this setting the mode test looks for the face node on the player, so it needs the player
  // even in third person. This scene has no face node, hence the zero vector once the player is
  // present.
  Start(R"("compatIFPV": true)");
  game.player.SetPresent(false);
  EXPECT_EQ(AskOffset(), game.cameraOffset.answer);
  game.player.SetPresent(true);
  EXPECT_EQ(AskOffset(), kZero);
}

TEST_F(AimThroughThePlugin, APlayersArrowInThirdPersonLeavesAlongTheAimAndAnothersAsTheGameLaunchesIt) {
  Start();
  DrawBow();
  Frames(2);
  sim::Projectile players(&arrow, kPlayerHandle), others(&arrow, kOtherHandle);
  LaunchOnAnotherThread(players);
  LaunchOnAnotherThread(others);
  ExpectVelocity(players.Velocity(), ArrowVelocity(0.5f * kSpeed));
  EXPECT_EQ(others.Velocity(), GameProjectiles::kGameVelocity);
  // The launches were joined one after the other, so the order is fixed: two factor calls for the
  // player's arrow, then the game's Launch for the other one.
  std::vector<GameProjectiles::Call> calls = FactorCalls(players);
  calls.push_back({GameProjectiles::Routine::Launch, others.Address()});
  EXPECT_EQ(game.projectiles.Calls(), calls);
  // A launch looks its shooter up by handle, which may raise the reference count. Back at 1,
  // nothing is left held.
  EXPECT_EQ(game.player.RefCount(), 1u);
  EXPECT_EQ(other.RefCount(), 1u);
}

// One condition on the shooter's motion. `reads` tells a motion that was never read from one that
// was read and then dropped, which the velocity cannot show.
struct MotionCase {
  const char* name;
  std::int32_t launchMode = 0;
  void (*change)(sim::SimulatedGame& game, sim::Actor& other) = nullptr;
  sim::Point motion{30.0f, -40.0f, 50.0f};
  bool added;
  int reads;
  bool lookedUpAgain = true;
};
void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

class ShooterMotionThroughThePlugin : public AimThroughThePlugin, public testing::WithParamInterface<MotionCase> {};

// Only x and y carry over.
TEST_P(ShooterMotionThroughThePlugin, TheShootersHorizontalMotionCarriesOverWhereTheGameSaysSo) {
  const MotionCase& c = GetParam();
  // Before Start, since several cases take entries out of `gameThings` that the plugin would
  // otherwise find.
  if (c.change != nullptr) c.change(game, other);
  game.player.motionVector = c.motion;
  GameProjectiles::SetLaunchMode(c.launchMode);
  Start();
  DrawBow();
  Frames(2);
  sim::Projectile projectile(&arrow, kPlayerHandle);
  LaunchOnAnotherThread(projectile);
  // With the default motion (30, -40, 50), about (1591, 1889, -389) becomes (1621, 1849, -389);
  // the 50 is dropped.
  glm::vec3 expected = ArrowVelocity(0.5f * kSpeed);
  if (c.added) expected += glm::vec3(c.motion.x, c.motion.y, 0.0f);
  ExpectVelocity(projectile.Velocity(), expected);
  EXPECT_EQ(game.player.MotionVectorReads(), c.reads);
  // Two calls make up one look-up: the first with the player's handle, the second with 0, after
  // which the player's count is 1 again.
  EXPECT_EQ(game.services.HeldLookupCount(), c.lookedUpAgain ? 2u : 0u);
  if (c.lookedUpAgain) {
    EXPECT_EQ(game.services.LastHeldLookups(), (std::array<std::uint32_t, 2>{kPlayerHandle, 0}));
  }
  EXPECT_EQ(game.player.RefCount(), 1u) << "the second look-up's count went back";
}

// A missing entry costs only the added motion: the arrow still leaves along the aim. The NaN
// motion is read once and then left out whole, its finite y included.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ShooterMotionThroughThePlugin,
    testing::Values(
        MotionCase{.name = "OutsideMode4", .added = true, .reads = 1},
        MotionCase{.name = "InMode3", .launchMode = 3, .added = true, .reads = 1},
        MotionCase{.name = "InMode4", .launchMode = 4, .added = false, .reads = 0},
        MotionCase{.name = "SecondLookUpIsNotTheComparedReference",
                   .change = [](sim::SimulatedGame& game,
                                sim::Actor& other) { game.gameThings[sim::kComparedShooterId] = other.Address(); },
                   .added = false,
                   .reads = 0},
        MotionCase{.name = "NoComparedReference",
                   .change = [](sim::SimulatedGame& game,
                                sim::Actor&) { game.gameThings.erase(sim::kComparedShooterId); },
                   .added = false,
                   .reads = 0},
        MotionCase{.name = "NoLaunchMode",
                   .change = [](sim::SimulatedGame& game, sim::Actor&) { game.gameThings.erase(sim::kLaunchModeId); },
                   .added = false,
                   .reads = 0},
        MotionCase{.name = "NoSecondLookUp",
                   .change = [](sim::SimulatedGame& game,
                                sim::Actor&) { game.gameThings.erase(sim::kLookupHeldReferenceId); },
                   .added = false,
                   .reads = 0,
                   .lookedUpAgain = false},
        MotionCase{.name = "MotionNotFinite", .motion = {kNaN, 1.0f, 1.0f}, .added = false, .reads = 1}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

// Render shutdown on one thread while a player's arrow is halfway through the launch on another: the
// launch finishes with the controller it took, render shutdown with the controller gone, and the next
// launch, with no controller left, is the game's.
TEST_F(AimThroughThePlugin, RenderShutdownDuringALaunchOnAnotherThread) {
  Start();
  DrawBow();
  Frames(2);
  // `launchInside` reports that the launch has reached its shooter look-up, and `goOn` holds it
  // there until the test lets it continue.
  std::promise<void> launchInside, goOn;
  std::future<void> goingOn = goOn.get_future();
  // A promise can be set only once, so this hook must fire for a single launch. It is removed
  // before the second arrow is launched.
  game.services.beforeLookupAnswers = [&] {
    launchInside.set_value();
    goingOn.wait();
  };
  sim::Projectile during(&arrow, kPlayerHandle);
  std::thread launch([&during] { GameProjectiles::Launch(during); });
  launchInside.get_future().wait();
  const int shutdowns = sim::GameRenderer::ShutdownRuns();
  // Render shutdown waits for the launch to let go of the controller.
  std::thread shutdown(sim::GameRenderer::Shutdown);
  goOn.set_value();
  // Both threads are joined before anything is checked, so the velocity and the recorded calls are
  // no longer changing.
  launch.join();
  shutdown.join();
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), shutdowns + 1);
  game.services.beforeLookupAnswers = nullptr;
  ExpectVelocity(during.Velocity(), ArrowVelocity(0.5f * kSpeed));

  sim::Projectile after(&arrow, kPlayerHandle);
  LaunchOnAnotherThread(after);
  EXPECT_EQ(after.Velocity(), GameProjectiles::kGameVelocity);
  std::vector<GameProjectiles::Call> calls = FactorCalls(during);
  calls.push_back({GameProjectiles::Routine::Launch, after.Address()});
  EXPECT_EQ(game.projectiles.Calls(), calls);
  EXPECT_EQ(game.player.RefCount(), 1u);
}

constexpr const char* kCameraOffsetFailure = "Failed to place detour on target function(49,866), this error is fatal.";
constexpr const char* kProjectileLaunchFailure =
    "Failed to place detour on target function(42,998), this error is fatal.";

// One way of keeping a detour from being placed, with the text that the dialog and the log must
// then show.
struct UnplacedDetour {
  const char* name;
  void (*spoil)(sim::SimulatedGame& game);
  const char* text;
};
void PrintTo(const UnplacedDetour& c, std::ostream* out) { *out << c.name; }

// GoogleTest runs suites whose names end in DeathTest before the others. The bare game is enough,
// since no frame runs and no arrow is launched.
class AimDetourFailureDeathTest : public testing::TestWithParam<UnplacedDetour> {
 protected:
  sim::SimulatedGame game;
};

TEST_P(AimDetourFailureDeathTest, EndsTheProcessWithItsTextAfterLoggingIt) {
  GetParam().spoil(game);
  // The start still succeeds with the function spoiled; the failure comes only when the message
  // asks for the detours.
  ASSERT_TRUE(game.StartPlugin());
  // The statement runs in a child process, so the exit with code 1 ends the child, and this
  // process goes on to read the log.
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        game.host.Send(kPostLoadGame);
      },
      testing::ExitedWithCode(1), sim::DialogPattern(GetParam().text));
  const std::string log = game.Log();
  // The leading line break requires the text to be a whole line, and `ends_with` requires it to be
  // the last one logged.
  EXPECT_TRUE(log.ends_with(std::string("\n") + GetParam().text + "\n")) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Detours, AimDetourFailureDeathTest,
    testing::Values(
        UnplacedDetour{"CameraOffsetNotInTheDatabase",
                       [](sim::SimulatedGame& game) { game.gameThings.erase(sim::kCameraOffsetId); },
                       kCameraOffsetFailure},
        UnplacedDetour{"CameraOffsetEntryUnmovable",
                       [](sim::SimulatedGame& game) { game.cameraOffset.entry.MakeUnmovable(); }, kCameraOffsetFailure},
        UnplacedDetour{"ProjectileLaunchNotInTheDatabase",
                       [](sim::SimulatedGame& game) { game.gameThings.erase(sim::kProjectileLaunchId); },
                       kProjectileLaunchFailure},
        UnplacedDetour{"ProjectileLaunchEntryUnmovable",
                       [](sim::SimulatedGame& game) { game.projectiles.launchEntry.MakeUnmovable(); },
                       kProjectileLaunchFailure}),
    [](const testing::TestParamInfo<UnplacedDetour>& info) { return std::string(info.param.name); });

}  // namespace
