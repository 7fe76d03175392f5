// The camera through the built plugin in the simulated game: after start-up each game frame reaches the
// plugin through the hooked camera-state update, and the game's camera objects end where the camera's
// rules put them, computed here from those rules, not by the plugin's code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace {

using sim::GameCamera;

constexpr std::uint32_t kPostLoadGame = 3;

// The settings' defaults and the game's minimum zoom that the rules below rely on.
constexpr float kDefaultSide = 25.0f;
constexpr float kMinFollowDistance = 64.0f;
constexpr float kZoomMul = 500.0f;
constexpr float kMinCurrentZoom = -0.2f;

// The scene: the player at (100, 200, 50) heading 0.5, its head bone at 170 and its spine at 120; the
// game's third-person and horse states at zoom 0.1 looking along pitch 0.2, yaw 0.7.
constexpr glm::vec3 kPlayer{100.0f, 200.0f, 50.0f};
constexpr float kHeading = 0.5f;
constexpr float kHeadZ = 170.0f;
constexpr float kSpineZ = 120.0f;
constexpr float kZoom = 0.1f;
constexpr float kPitch = 0.2f;
constexpr float kYaw = 0.7f;

// Offsets and their transitions applied at once, and no limit on the camera's lag: every frame's place
// is exact.
const std::string kExactSettings =
    R"("enableOffsetInterpolation": false, "enableZoomInterpolation": false, "enableFOVInterpolation": false,
       "cameraDistanceClampXEnable": false, "cameraDistanceClampYEnable": false, "cameraDistanceClampZEnable": false)";

// The distance along the view direction (pitch, yaw), the side along its horizontal right, up straight up.
glm::vec3 RotatedOffset(float side, float distance, float up) {
  const glm::vec3 forward(std::cos(kPitch) * std::sin(kYaw), std::cos(kPitch) * std::cos(kYaw), -std::sin(kPitch));
  const glm::vec3 right(std::cos(kYaw), -std::sin(kYaw), 0.0f);
  return forward * distance + right * side + glm::vec3(0.0f, 0.0f, up);
}

// Behind the followed point: the minimum distance plus the game's zoom above its minimum, scaled.
float Distance(float zoomOffset = 0.0f, float zoom = kZoom) {
  return -(kMinFollowDistance + (zoom - kMinCurrentZoom) * kZoomMul) + zoomOffset;
}

glm::vec3 Vec(const sim::Point& point) { return {point.x, point.y, point.z}; }

class CameraThroughThePlugin : public testing::Test {
 protected:
  CameraThroughThePlugin() {
    player.SetPosition(kPlayer.x, kPlayer.y, kPlayer.z);
    player.SetRotation(0.0f, 0.0f, kHeading);
    player.SetLoadedData(&loadedData);
    player.SetProcess(&process);
    loadedData.SetRoot(&root);
    head.SetWorldPosition(kPlayer.x, kPlayer.y, kHeadZ);
    spine.SetWorldPosition(kPlayer.x, kPlayer.y, kSpineZ);
    root.AddDescendant("NPC Head [Head]", head);
    root.AddDescendant("NPC Spine1 [Spn1]", spine);
    for (const std::size_t slot : {GameCamera::kThirdPersonSlot, GameCamera::kHorsebackSlot}) {
      camera.SetStateZoom(slot, kZoom);
      camera.SetLookRotation(slot, kPitch, kYaw);
    }
    camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  }

  // The settings file holds `keys` (JSON members, the rest at their defaults); the host starts the
  // plugin and a game is loaded.
  void Start(const std::string& keys) {
    sim::WriteFile(game.scratch.PluginsFolder() / "Tavrune.json", "{" + keys + "}");
    ASSERT_TRUE(game.StartPlugin());
    game.host.Send(kPostLoadGame);
  }

  // Game frames, with every count the plugin takes given back after each.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      game.camera.RunFrame();
      ExpectCountsBalanced();
    }
  }
  void ExpectCountsBalanced() {
    EXPECT_EQ(game.player.RefCount(), 1u);
    EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
    for (std::size_t slot = 0; slot < GameCamera::kStateCount; ++slot)
      EXPECT_EQ(camera.StateRefCount(slot), 1u) << "state " << slot;
  }

  glm::vec3 CameraPosition() { return Vec(camera.CameraObject().Node().WorldPosition()); }
  glm::vec3 HeadTarget() const { return {kPlayer.x, kPlayer.y, kHeadZ}; }
  void Move(const glm::vec3& step) {
    const glm::vec3 position = kPlayer + step;
    player.SetPosition(position.x, position.y, position.z);
    head.SetWorldPosition(position.x, position.y, kHeadZ + step.z);
    spine.SetWorldPosition(position.x, position.y, kSpineZ + step.z);
  }

  sim::SimulatedGame game;
  sim::ActorFields player = game.player.Actor();
  GameCamera& camera = game.camera;
  sim::LoadedData loadedData;
  sim::ActorProcess process;
  sim::SceneObject root, head, spine;
  sim::Weapon bow{7};
};

TEST_F(CameraThroughThePlugin, StandingStillInThirdPersonTheCameraSitsAtTheWorldTargetPlusTheRotatedOffset) {
  Start(kExactSettings);
  const glm::vec3 expected = HeadTarget() + RotatedOffset(kDefaultSide, Distance(), 0.0f);
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), expected), 0.0f, 1e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(glm::distance(Vec(camera.Root().WorldPosition()), expected), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(Vec(camera.Root().LocalPosition()), expected), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(Vec(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStatePosition)), expected),
              0.0f, 1e-3f);
  // The game's state keeps the camera's place as the side and distance along the camera's axes.
  const sim::Point coefficients = camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffset);
  EXPECT_NEAR(coefficients.x, kDefaultSide, 1e-3f);
  EXPECT_NEAR(coefficients.y, Distance(), 1e-3f);
  EXPECT_EQ(camera.Updates().size(), 5u) << "the game's own update still runs";
}

struct Situation {
  const char* name;
  std::uint32_t movementBits;
  bool bowInHand;
  glm::vec3 offset;  // side, zoom offset, up
};
void PrintTo(const Situation& c, std::ostream* out) { *out << c.name; }

class CameraSituations : public CameraThroughThePlugin, public testing::WithParamInterface<Situation> {};

// Each situation takes its own offset group and, with a weapon drawn, the group's offsets for it.
TEST_P(CameraSituations, EachSituationPlacesTheCameraByItsOwnOffsets) {
  const Situation& c = GetParam();
  Start(kExactSettings + R"(, "enableInterp": false,
      "walking": {"sideOffset": 40.0}, "sprinting": {"sideOffset": 60.0, "zoomOffset": 50.0},
      "sneaking": {"upOffset": 20.0}, "standing": {"combatRangedSideOffset": -30.0},
      "bowAim": {"sideOffset": 10.0, "upOffset": 5.0, "combatMeleeSideOffset": 12.0, "combatMeleeUpOffset": 8.0})");
  Frames(2);
  player.SetMovementBits(c.movementBits);
  if (c.bowInHand) {
    process.SetEquipped(0, bow.Address());
    player.SetActionBits(sim::Bits({6}));
  }
  Frames(2);
  EXPECT_NEAR(
      glm::distance(CameraPosition(), HeadTarget() + RotatedOffset(c.offset.x, Distance(c.offset.y), c.offset.z)), 0.0f,
      1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Situations, CameraSituations,
                         testing::Values(Situation{"Standing", 0, false, {kDefaultSide, 0.0f, 0.0f}},
                                         Situation{"Walking", sim::Bits({0, 2, 6}), false, {40.0f, 0.0f, 0.0f}},
                                         Situation{"Sprinting", sim::Bits({1, 3, 8}), false, {60.0f, 50.0f, 0.0f}},
                                         Situation{"Sneaking", sim::Bits({9}), false, {kDefaultSide, 0.0f, 20.0f}},
                                         Situation{"BowDrawn", 0, true, {-30.0f, 0.0f, 0.0f}},
                                         Situation{"BowAimed", sim::Bits({31}), true, {10.0f, 0.0f, 5.0f}},
                                         Situation{"BowAimedSneaking", sim::Bits({9, 31}), true, {12.0f, 0.0f, 8.0f}}),
                         [](const testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

TEST_F(CameraThroughThePlugin, WhileABowIsAimedTheGamesStateKeepsTheCameraOnItsFollowedPoint) {
  Start(kExactSettings);
  process.SetEquipped(0, bow.Address());
  player.SetActionBits(sim::Bits({6}));
  player.SetMovementBits(sim::Bits({31}));
  Frames(2);
  EXPECT_EQ(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffset), (sim::Point{0, 0, 0}));
  EXPECT_EQ(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffsetCopy), (sim::Point{0, 0, 0}));
}

// Mounted, the camera follows the rider's spine by the horseback offsets, though the mount is the
// actor under control; leaving through the transition state, the camera takes that frame over and the
// game goes on in third person with the horse state's placement.
TEST_F(CameraThroughThePlugin, MountingAHorseAndLeavingItThroughTheTransitionState) {
  Start(kExactSettings + R"(, "enableInterp": false, "horseback": {"sideOffset": -20.0})");
  sim::Actor horse;
  game.services.references[0x77] = horse.Address();
  game.controls.SetControlledHandles({0x77});
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  camera.SetStateZoom(GameCamera::kHorsebackSlot, 0.4f);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    EXPECT_EQ(horse.RefCount(), 1u);
  }
  const glm::vec3 spineTarget(kPlayer.x, kPlayer.y, kSpineZ);
  EXPECT_NEAR(glm::distance(CameraPosition(), spineTarget + RotatedOffset(-20.0f, Distance(0.0f, 0.4f), 0.0f)), 0.0f,
              1e-3f);

  sim::SceneObject positionNode, transformNode;
  positionNode.SetWorldPosition(1.0f, 2.0f, 3.0f);
  camera.SetStateNodes(GameCamera::kThirdPersonSlot, &positionNode, &transformNode);
  camera.SetTransition(GameCamera::kHorsebackSlot, GameCamera::kThirdPersonSlot);
  camera.SetCurrentState(GameCamera::kTransitionSlot);
  game.controls.SetControlledHandles({});
  const std::size_t updates = camera.Updates().size();
  Frames(1);
  EXPECT_EQ(camera.Updates().size(), updates) << "the transition's own update did not run";
  EXPECT_EQ(camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateZoom), 0.4f);
  Frames(1);
  ASSERT_EQ(camera.Updates().size(), updates + 1);
  EXPECT_EQ(camera.Updates().back().slot, GameCamera::kThirdPersonSlot) << "the game went on in third person";
  EXPECT_NEAR(glm::distance(CameraPosition(), HeadTarget() + RotatedOffset(kDefaultSide, Distance(0.0f, 0.4f), 0.0f)),
              0.0f, 1e-3f);
}

struct MenuSmoothing {
  const char* name;
  const char* keys;  // the one setting changed from its default
};
void PrintTo(const MenuSmoothing& c, std::ostream* out) { *out << c.name; }

class CameraOutOfFirstPerson : public CameraThroughThePlugin, public testing::WithParamInterface<MenuSmoothing> {};

// Into third person the camera stands at its offset position at once, however the menu set the
// smoothing: it eases neither from the followed point nor from where the first-person camera was.
TEST_P(CameraOutOfFirstPerson, TheCameraStartsAtTheOffsetPosition) {
  camera.SetCurrentState(GameCamera::kFirstPersonSlot);
  Start(GetParam().keys);
  Frames(3);
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  const glm::vec3 expected = HeadTarget() + RotatedOffset(kDefaultSide, Distance(), 0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), expected), 0.0f, 1e-3f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Smoothing, CameraOutOfFirstPerson,
                         testing::Values(MenuSmoothing{"WholePosition", R"("separateLocalInterp": false)"},
                                         MenuSmoothing{"LocalRateBelowOne", R"("localScalarRate": 0.5)"}),
                         [](const testing::TestParamInfo<MenuSmoothing>& info) {
                           return std::string(info.param.name);
                         });

// With compatACC the camera stands while the dialogue camera works, and after it the player's pitch and
// the camera's rotation go back to the game.
TEST_F(CameraThroughThePlugin, ADialogueWithCompatACC) {
  Start(kExactSettings + R"(, "compatACC": true)");
  Frames(2);
  const glm::vec3 before = CameraPosition();
  game.player.SetPitch(0.25f);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", true);
  camera.SetLookRotation(GameCamera::kThirdPersonSlot, -0.4f, 2.5f);
  camera.CameraObject().Node().SetWorldPosition(7.0f, 8.0f, 9.0f);
  game.player.SetPitch(-0.1f);
  Frames(3);
  EXPECT_EQ(CameraPosition(), glm::vec3(7.0f, 8.0f, 9.0f)) << "the dialogue camera is the game's";
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Dialogue Menu", false);
  Frames(1);
  EXPECT_EQ(game.player.Pitch(), 0.25f);
  EXPECT_NEAR(camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateYaw7C), kYaw, 1e-5f);
  EXPECT_NEAR(glm::distance(CameraPosition(), before), 0.0f, 1e-3f) << "back where it was, as it was turned";
}

// Loading screens stop the crosshair, not the camera.
TEST_F(CameraThroughThePlugin, DuringLoadingScreensTheCameraGoesOnFollowing) {
  Start(kExactSettings + R"(, "enableInterp": false)");
  Frames(1);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Loading Menu", true);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Fader Menu", true);
  Move({0.0f, 50.0f, 0.0f});
  Frames(2);
  EXPECT_NEAR(glm::distance(CameraPosition(), HeadTarget() + glm::vec3(0.0f, 50.0f, 0.0f) +
                                                  RotatedOffset(kDefaultSide, Distance(), 0.0f)),
              0.0f, 1e-3f);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Loading Menu", false);
  game.player.SendMenuEvent(game.player.MenuEventSink(), "Fader Menu", false);
  Frames(1);
}

// Smoothed, the camera closes in on where it should be frame by frame and never passes it.
TEST_F(CameraThroughThePlugin, WithSmoothingTheCameraConvergesOnItsTargetWithoutOvershoot) {
  Start(kExactSettings);
  Frames(3);
  const glm::vec3 step(300.0f, -120.0f, 0.0f);
  Move(step);
  const glm::vec3 target = HeadTarget() + step + RotatedOffset(kDefaultSide, Distance(), 0.0f);
  const glm::vec3 start = CameraPosition();
  float lastDistance = glm::distance(start, target);
  // The default easing makes the follow slow: a few hundred frames.
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    const float distance = glm::distance(CameraPosition(), target);
    ASSERT_LE(distance, lastDistance + 1e-3f) << "frame " << frame;
    ASSERT_GE(glm::dot(target - CameraPosition(), target - start), -1e-3f) << "passed the target, frame " << frame;
    lastDistance = distance;
  }
  EXPECT_NEAR(lastDistance, 0.0f, 0.05f);
}

class CameraWall : public CameraThroughThePlugin, public testing::WithParamInterface<bool> {};

// A wall between the followed point and the camera: the camera stands in front of it, 15 units along
// its normal (the ray being longer than that); unsmoothed, on the ray itself.
TEST_P(CameraWall, AWallBehindThePlayerPullsTheCameraInFrontOfIt) {
  const bool smoothed = GetParam();
  Start(kExactSettings + (smoothed ? "" : R"(, "enableInterp": false)"));
  const glm::vec3 start = HeadTarget();
  const glm::vec3 wanted = start + RotatedOffset(kDefaultSide, Distance(), 0.0f);
  const glm::vec3 normal = glm::normalize(start - wanted);
  const glm::vec3 wall = start + (wanted - start) * 0.5f;
  game.physics.AddPlane(wall, normal);
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    const glm::vec3 position = CameraPosition();
    EXPECT_NEAR(glm::dot(position - wall, normal), 15.0f, 1e-2f) << "frame " << frame;
    if (!smoothed) {
      EXPECT_NEAR(glm::distance(position, wall + normal * 15.0f), 0.0f, 1e-2f) << "on the ray";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Smoothing, CameraWall, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Smoothed" : "Unsmoothed");
});

// The game sets its extra field of view anew each frame; the offset is added to it each time.
TEST_F(CameraThroughThePlugin, TheFieldOfViewOffsetIsAddedToTheGamesValueEveryFrame) {
  Start(kExactSettings + R"(, "standing": {"fovOffset": 20.0})");
  camera.gameExtraFieldOfView = 3.0f;
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    EXPECT_EQ(GameCamera::ExtraFieldOfView(), 23.0f);
  }
}

struct MissingRoutine {
  const char* name;
  std::uint64_t id;
};
void PrintTo(const MissingRoutine& c, std::ostream* out) { *out << c.name; }

class CameraWithoutAGameRoutine : public CameraThroughThePlugin, public testing::WithParamInterface<MissingRoutine> {};

// A routine the database does not list gives no effect where it is needed, not a crash.
TEST_P(CameraWithoutAGameRoutine, GoesOnWithoutIt) {
  game.gameThings.erase(GetParam().id);
  Start(kExactSettings);
  Frames(3);
  camera.SetCurrentState(GameCamera::kSlot3);
  Frames(1);
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  Frames(2);
  EXPECT_EQ(camera.Updates().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Routines, CameraWithoutAGameRoutine,
                         testing::Values(MissingRoutine{"CameraMatrices", sim::kUpdateCameraMatricesId},
                                         MissingRoutine{"Slot3Rotation", sim::kSlot3RotationId},
                                         MissingRoutine{"ExtraFieldOfView", sim::kExtraFieldOfViewId},
                                         MissingRoutine{"RuntimeCast", sim::kRuntimeCastId},
                                         MissingRoutine{"ReferenceLookup", sim::kLookupReferenceByHandleId},
                                         MissingRoutine{"HullCast", sim::kHullCastId}),
                         [](const testing::TestParamInfo<MissingRoutine>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
