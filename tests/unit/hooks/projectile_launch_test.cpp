// Projectiles launched through the simulated game's launch function, detoured in this process, each on
// a thread of its own as the game's projectile code runs: whose shot it is, the camera's mode, and the
// factors, angles and tilts its velocity is made of. Expected velocities come from the launch rule
// written out here, not from the plugin.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "hooks/aim_detours.h"
#include "plugin.h"
#include "sim/game_projectiles.h"
#include "unit/game_fixture.h"

namespace {

using GameState::CameraState;
using sim::GameCamera;
using sim::GameProjectiles;

// The fixture registers a reference for the first two handles. The third has none, so looking it
// up finds nobody.
constexpr std::uint32_t kPlayerHandle = 0x14;
constexpr std::uint32_t kOtherHandle = 0x2F;
constexpr std::uint32_t kUnknownHandle = 0x99;
constexpr float kSpeed = 4000.0f;
constexpr float kPitch = 0.2f;
constexpr float kYaw = 0.7f;
constexpr float kArrowTilt = 2.5f;  // degrees, the game's default
// Differs from the arrow's tilt, so a launch that used the wrong one would miss the expected
// velocity.
constexpr float kBoltTilt = 7.0f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The launch rule: the direction of (pitch, yaw), a positive pitch pointing down, `power` long.
glm::vec3 Velocity(float pitch, float yaw, float power) {
  // A yaw of 0 points along +y and a yaw of half pi along +x. At pitch 0.2 and power 1000 the
  // horizontal length is about 980 and z about -199.
  const float l = std::cos(-pitch) * power;
  return {l * std::sin(yaw), l * std::cos(yaw), std::sin(-pitch) * power};
}

glm::vec3 Vec(const sim::Point& point) { return {point.x, point.y, point.z}; }

// The default launch has a power of 0.5 * 4000 = 2000, which allows an error of about 0.02, while
// one degree of tilt would move a component by up to about 35.
void ExpectVelocity(const glm::vec3& actual, const glm::vec3& expected, float power) {
  // Rounding of the angles, not more: a degree of tilt moves a component by power / 57.
  const float tolerance = 1e-5f * std::abs(power) + 1e-4f;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// The shooter picks the handle that the projectile carries: the player's, another actor's, or one
// that no reference answers to.
enum class Shooter { Player, OtherActor, Nobody };
enum class Drawn { Nothing, Bow, Crossbow, BowAndCrossbow };
enum class Launched { ByTheGame, ByThePlugin };

// Sets up a launch that the plugin takes over: the player as a possible shooter, the third-person
// state current in the game and in the controller, and a known aim. Tests then change single
// conditions.
class ProjectileLaunch : public test::GameTest {
 protected:
  ProjectileLaunch() {
    Config::gameConfig.f3PBoltTiltUpAngle = kBoltTilt;
    // Launches run on another thread, so the shared camera pointer is replaced with atomic_store
    // here and in the destructor.
    std::atomic_store(&Plugin::camera, std::make_shared<Camera::TavruneCamera>());
    // Runs for every test of this fixture in the same process, so installing has to answer true
    // again when the detours are already there.
    EXPECT_TRUE(InstallAimDetours());
    game.services.references[kPlayerHandle] = game.player.Address();
    game.services.references[kOtherHandle] = other.Address();
    camera.SetCurrentState(GameCamera::kThirdPersonSlot);
    // The game's current state and the controller's own mode are separate values; a case has to
    // set both to describe one situation.
    Controller().currentState = CameraState::Thirdperson;
    Controller().rotation.SetEuler(kPitch, kYaw);
  }
  ~ProjectileLaunch() override {
    std::atomic_store(&Plugin::camera, std::shared_ptr<Camera::TavruneCamera>());
    // The base destructor restores currentConfig but not gameConfig, so the changed bolt tilt
    // would otherwise remain for tests without this fixture.
    Config::gameConfig = Config::GameConfig();
  }

  // Dereferences unchecked, so it must not be called once a test has emptied Plugin::camera.
  Camera::TavruneCamera& Controller() { return *Plugin::camera; }

  // Hides the base class's Hold, hence the qualified calls. The Nothing case returns before Draw,
  // so the bow is in hand but the drawn bit is not set. The crossbow goes into the second slot, so
  // both weapons can be held at once.
  void Hold(Drawn drawn) {
    switch (drawn) {
      case Drawn::Nothing:
        return GameTest::Hold(bow.Address());  // in its sheath
      case Drawn::Bow:
        GameTest::Hold(bow.Address());
        break;
      case Drawn::Crossbow:
        GameTest::Hold(nullptr, crossbow.Address());
        break;
      case Drawn::BowAndCrossbow:
        GameTest::Hold(bow.Address(), crossbow.Address());
        break;
    }
    Draw();
  }

  // The game's projectile code runs on a thread of its own.
  static void LaunchOnAnotherThread(sim::Projectile& projectile) {
    // Joined before returning: the projectile is captured by reference, and the checks that follow
    // need the launch to be finished.
    std::thread([&projectile] { GameProjectiles::Launch(projectile); }).join();
  }

  sim::Actor other;
  sim::Weapon bow{7}, crossbow{9};
  sim::ProjectileForm arrow{0.0f, kSpeed};
};

// The defaults describe a player's arrow in third person that the plugin launches, so a case names
// just what differs from that. Designated initializers must follow the order of declaration, so
// moving a field can break the cases below.
struct LaunchCase {
  const char* name;
  bool controller = true;
  bool player = true;
  Shooter shooter = Shooter::Player;
  CameraState state = CameraState::Thirdperson;
  std::size_t gameSlot = GameCamera::kThirdPersonSlot;
  bool thirdPersonState = true;
  Drawn drawn = Drawn::Bow;
  glm::vec2 aim{kPitch, kYaw};
  float first = 0.5f;  // what the game's two power factors answer
  float second = 1.0f;
  float speed = kSpeed;
  float factor = 1.0f;  // the projectile's own
  bool baseObject = true;
  std::int32_t value1CC = 0;
  glm::vec2 ownAngles{-0.4f, 2.1f};
  // What should happen.
  Launched launched = Launched::ByThePlugin;
  // Separate from the outcome, because a launch can be handed back to the game after the factors
  // have been asked for.
  bool factorsAsked = true;
  // With the default aim the expected pitch is 0.2 - 2.5 * 0.017453 = 0.1564, slightly higher, as
  // a positive pitch points down.
  float tilt = kArrowTilt;  // degrees taken off the aim's pitch
  bool ownAnglesUsed = false;
};
// gtest finds this by argument-dependent lookup and prints the case's name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class ProjectileLaunches : public ProjectileLaunch, public testing::WithParamInterface<LaunchCase> {};

TEST_P(ProjectileLaunches, LeaveAlongTheAimOrAsTheGameLaunchesThem) {
  const LaunchCase& c = GetParam();
  // Takes away the camera that the fixture's constructor stored, which is why the controller is
  // touched below only when the case has one.
  if (!c.controller) std::atomic_store(&Plugin::camera, std::shared_ptr<Camera::TavruneCamera>());
  game.player.SetPresent(c.player);
  Hold(c.drawn);
  camera.SetCurrentState(c.gameSlot);
  if (!c.thirdPersonState) camera.EmptySlot(GameCamera::kThirdPersonSlot);
  if (c.gameSlot == GameCamera::kHorsebackSlot) player.SetRotation(0.0f, 0.0f, c.aim.y);  // riding along the aim
  if (c.controller) {
    Controller().currentState = c.state;
    Controller().rotation.SetEuler(c.aim.x, c.aim.y);
  }
  game.projectiles.firstPowerFactor = c.first;
  game.projectiles.secondPowerFactor = c.second;
  arrow.SetSpeed(c.speed);
  const std::uint32_t handle =
      c.shooter == Shooter::Player ? kPlayerHandle : c.shooter == Shooter::OtherActor ? kOtherHandle : kUnknownHandle;
  // Without a base object the projectile gets a null form, and the speed set on the arrow above
  // does not reach it.
  sim::Projectile projectile(c.baseObject ? &arrow : nullptr, handle);
  projectile.SetPowerFactor(c.factor);
  projectile.SetOwnAngles(c.ownAngles.x, c.ownAngles.y);
  projectile.SetValue1CC(c.value1CC);

  LaunchOnAnotherThread(projectile);

  using Call = GameProjectiles::Call;
  using Routine = GameProjectiles::Routine;
  // The expected calls in order: both factors, first then second, if they are asked for, and after
  // them the game's own launch if the plugin steps back. An early refusal leaves the launch as the
  // single call.
  std::vector<Call> calls;
  if (c.factorsAsked)
    calls = {{Routine::FirstPowerFactor, projectile.Address()}, {Routine::SecondPowerFactor, projectile.Address()}};
  if (c.launched == Launched::ByTheGame) {
    calls.push_back({Routine::Launch, projectile.Address()});
    // The simulated launch leaves a fixed velocity, so finding it unchanged shows that the plugin
    // wrote nothing of its own.
    EXPECT_EQ(projectile.Velocity(), GameProjectiles::kGameVelocity);
    EXPECT_EQ(game.services.HeldLookupCount(), 0u);
  } else {
    // Multiplied in the order the launch rule needs: 4 * (1e38 * 0.25) is 1e38, whereas 4 * 1e38
    // first would be infinite.
    const float power = c.first * (c.speed * c.second) * c.factor;
    const glm::vec2 angles = c.ownAnglesUsed ? c.ownAngles : glm::vec2(c.aim.x - c.tilt * 0.017453292f, c.aim.y);
    ExpectVelocity(Vec(projectile.Velocity()), Velocity(angles.x, angles.y, power), power);
    EXPECT_EQ(game.services.HeldLookupCount(), 2u);
    EXPECT_EQ(game.services.LastHeldLookups(), (std::array<std::uint32_t, 2>{kPlayerHandle, 0}))
        << "the shooter looked up once more, then let go of";
  }
  EXPECT_EQ(game.projectiles.Calls(), calls);
  // Whichever way the launch went, both actors must be back at one reference, so a shooter looked
  // up on an early return is released too.
  EXPECT_EQ(game.player.RefCount(), 1u);
  EXPECT_EQ(other.RefCount(), 1u);
}

// Refusals that depend on the mode, the shooter or the controller come before the factors are
// asked; a missing base object or a value that is not finite is refused after. With no player and
// no shooter found, two nulls must not count as the same actor. The tilt applies below a first
// factor of 1: 0.999 takes it, 1 does not. The negative value1CC case holds a drawn crossbow, so a
// bolt tilt of 7 degrees added to its own angles would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectileLaunches,
    testing::Values(
        LaunchCase{.name = "PlayersArrowInThirdPerson"},
        LaunchCase{.name = "InThirdPersonCombat", .state = CameraState::ThirdpersonCombat},
        LaunchCase{.name = "OnHorseback", .state = CameraState::Horseback, .gameSlot = GameCamera::kHorsebackSlot},
        LaunchCase{.name = "InSlot4", .state = CameraState::Slot4, .gameSlot = GameCamera::kSlot4},
        LaunchCase{.name = "InFirstPerson",
                   .state = CameraState::FirstPerson,
                   .gameSlot = GameCamera::kFirstPersonSlot,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "InAnotherMode",
                   .state = CameraState::Slot1,
                   .gameSlot = GameCamera::kSlot1,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "WithoutCameraController",
                   .controller = false,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "ShotByAnotherActor",
                   .shooter = Shooter::OtherActor,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "ShotByNobodyFound",
                   .shooter = Shooter::Nobody,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "WithoutPlayerShotByNobodyFound",
                   .player = false,
                   .shooter = Shooter::Nobody,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "WithoutPlayerShotByAnotherActor",
                   .player = false,
                   .shooter = Shooter::OtherActor,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "WithoutThirdPersonState",
                   .thirdPersonState = false,
                   .launched = Launched::ByTheGame,
                   .factorsAsked = false},
        LaunchCase{.name = "FirstFactorExactlyOneTakesNoTilt", .first = 1.0f, .tilt = 0.0f},
        LaunchCase{.name = "FirstFactorJustBelowOneTakesTheTilt", .first = 0.999f},
        LaunchCase{.name = "CrossbowTakesTheBoltTilt", .drawn = Drawn::Crossbow, .tilt = kBoltTilt},
        LaunchCase{.name = "CrossbowAndBowTakeTheBoltTilt", .drawn = Drawn::BowAndCrossbow, .tilt = kBoltTilt},
        LaunchCase{.name = "NothingDrawnTakesNoTilt", .drawn = Drawn::Nothing, .tilt = 0.0f},
        LaunchCase{.name = "NegativeValue1CCTakesTheOwnAnglesWithoutTilt",
                   .drawn = Drawn::Crossbow,
                   .value1CC = -1,
                   .ownAnglesUsed = true},
        LaunchCase{.name = "PositiveValue1CCTakesTheAim", .value1CC = 0x7FFFFFFF},
        LaunchCase{.name = "PowerIsTheProductOfItsFourFactors",
                   .first = 0.75f,
                   .second = 1.5f,
                   .speed = 3000.0f,
                   .factor = 0.8f},
        // Another grouping would overflow: four times the speed is beyond a float.
        LaunchCase{.name = "PowerTakesSpeedTimesSecondFactorFirst",
                   .first = 4.0f,
                   .second = 0.25f,
                   .speed = 1.0e38f},
        LaunchCase{.name = "StraightUp", .aim = {-kHalfPi, 0.3f}, .first = 1.0f, .tilt = 0.0f},
        LaunchCase{.name = "WithoutBaseObject", .baseObject = false, .launched = Launched::ByTheGame},
        // Nothing that is not finite reaches the projectile: the game launches it.
        LaunchCase{.name = "FirstFactorNaN", .first = kNaN, .launched = Launched::ByTheGame},
        LaunchCase{.name = "SecondFactorNaN", .second = kNaN, .launched = Launched::ByTheGame},
        LaunchCase{.name = "SpeedNaN", .speed = kNaN, .launched = Launched::ByTheGame},
        LaunchCase{.name = "SpeedInfinite", .speed = kInfinity, .launched = Launched::ByTheGame},
        LaunchCase{.name = "OwnFactorNaN", .factor = kNaN, .launched = Launched::ByTheGame},
        LaunchCase{.name = "AimPitchNaN", .aim = {kNaN, kYaw}, .launched = Launched::ByTheGame},
        LaunchCase{.name = "AimYawNaN", .aim = {kPitch, kNaN}, .launched = Launched::ByTheGame},
        LaunchCase{.name = "OwnAnglesNaN",
                   .value1CC = -1,
                   .ownAngles = {kNaN, 1.0f},
                   .launched = Launched::ByTheGame}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(ProjectileLaunch, LevelAlongPlusXAtPower1000IsThousandAlongX) {
  Hold(Drawn::Bow);
  // The aim points down by exactly the arrow's tilt of 2.5 degrees, so taking the tilt off leaves
  // a pitch of 0.
  Controller().rotation.SetEuler(kArrowTilt * 0.017453292f, kHalfPi);  // level after the tilt
  game.projectiles.firstPowerFactor = 0.5f;
  // The power is 0.5 * (1000 * 2) = 1000 with the projectile's own factor left as constructed. At
  // pitch 0 and yaw half pi this gives x = 1000, and y and z differ from 0 by rounding alone.
  game.projectiles.secondPowerFactor = 2.0f;
  arrow.SetSpeed(1000.0f);
  sim::Projectile projectile(&arrow, kPlayerHandle);
  LaunchOnAnotherThread(projectile);
  const sim::Point velocity = projectile.Velocity();
  EXPECT_NEAR(velocity.x, 1000.0f, 1e-3f);
  EXPECT_NEAR(velocity.y, 0.0f, 1e-3f);
  EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
}

}  // namespace
