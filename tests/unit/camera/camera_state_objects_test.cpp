// The camera-state objects' frame: the two ways of smoothing, the limit on the followed point's lag,
// and what each weapon situation asks of the HUD crosshair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/game_physics.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_world_to_screen.h"
#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

class CameraStateObjects : public test::CameraFrameTest {
 protected:
  CameraStateObjects() {
    Settings().minCameraFollowRate = 0.1f;
    Settings().maxCameraFollowRate = 0.9f;
    Settings().currentScalar = Config::ScalarMethods::linear;
    Settings().separateLocalScalar = Config::ScalarMethods::linear;
    Settings().separateZInterp = false;
  }
  // Settles the camera unsmoothed, then smooths from there.
  void Settle() {
    Frame();
    Frame();
    Settings().enableInterp = true;
  }
  void MovePlayerBy(const glm::vec3& step) {
    moved += step;
    player.SetPosition(100.0f + moved.x, 200.0f + moved.y, 50.0f + moved.z);
    head.SetWorldPosition(100.0f + moved.x, 200.0f + moved.y, test::kHeadZ + moved.z);
  }

  glm::vec3 moved{0.0f};
};

class CameraWholeSmoothing : public CameraStateObjects, public testing::WithParamInterface<float> {};

// Smoothed as a whole, the camera's rate comes from the length of the rotated offset, not from how far
// the target went.
TEST_P(CameraWholeSmoothing, TheRateDependsOnTheOffsetsLengthNotOnTheTargetsMove) {
  Settings().separateLocalInterp = false;
  Settings().zoomMaxSmoothingDistance = 150.0f;
  Settle();
  const glm::vec3 before = CameraObjectPosition();
  MovePlayerBy({GetParam(), 0.0f, 0.0f});
  Frame();
  const double m = 150.0;
  const double length = glm::length(StandingOffset());
  const double t = std::clamp(std::max(1.0 - (m - length), 1e-12) / m, 0.0, 1.0);
  const float rate = static_cast<float>(0.1f + t * (static_cast<double>(0.9f) - static_cast<double>(0.1f)));
  const glm::vec3 target = ExpectedPosition() + moved;
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), before + (target - before) * rate, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Moves, CameraWholeSmoothing, testing::Values(10.0f, 300.0f));

struct LagCase {
  const char* name;
  bool clampOn;
  float lag;  // along the target's forward axis, behind it
};
void PrintTo(const LagCase& c, std::ostream* out) { *out << c.name; }

class CameraSeparateSmoothing : public CameraStateObjects, public testing::WithParamInterface<LagCase> {};

// Smoothed apart, the followed point lags behind its target by the follow rate, the lag limited along
// the target's own axes, and the offset is added after the limit.
TEST_P(CameraSeparateSmoothing, TheFollowedPointLagsWithinItsWindowAndTheOffsetIsAddedAfter) {
  const LagCase& c = GetParam();
  Settings().separateLocalInterp = true;
  Settings().localScalarRate = 1.0f;
  Settings().zoomMaxSmoothingDistance = 1000.0f;
  Settings().minCameraFollowRate = 0.25f;
  Settings().cameraDistanceClampXEnable = c.clampOn;
  Settings().cameraDistanceClampXMin = -10.0f;
  Settings().cameraDistanceClampXMax = 10.0f;
  Settle();
  // The target's forward axis at its heading of 0.5 about z.
  const glm::vec3 forward(std::cos(0.5f), -std::sin(0.5f), 0.0f);
  MovePlayerBy(forward * 100.0f);
  Frame();
  const glm::vec3 followed = WorldTarget() + moved - forward * c.lag;
  const glm::vec3 offset = StandingOffset();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(),
                      followed + test::RotatedOffset(offset.x, offset.y, offset.z, kPitch, kYaw), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraSeparateSmoothing,
                         testing::Values(LagCase{"Unlimited", false, 75.0f}, LagCase{"Limited", true, 10.0f}),
                         [](const testing::TestParamInfo<LagCase>& info) { return std::string(info.param.name); });

enum class Hands { Empty, Sword, Bow, Spell, SwordAndSpell };
enum class Asked { Nothing, Shown, Hidden, WorldCrosshair };

struct CrosshairCase {
  const char* name;
  Hands hands = Hands::Empty;
  bool drawn = false;
  bool aimed = false;
  bool hideNonCombat = false;
  bool hideMelee = false;
  bool bow3D = true;
  bool magic3D = true;
  bool loading = false;
  bool no3DModel = false;
  Asked asked;
};
void PrintTo(const CrosshairCase& c, std::ostream* out) { *out << c.name; }

// The bow's node with the child an aimed bow's ray starts from, and a wall across the aim of either
// branch, so that an update of the crosshair shows in a pick and in the projection of its hit.
class CameraStateCrosshair : public CameraStateObjects, public testing::WithParamInterface<CrosshairCase> {
 protected:
  CameraStateCrosshair() {
    sim::RegisterCastTarget(weaponNode.Address(), sim::kSceneNodeRecord);
    weaponNode.SetChildren({arrowNode.Address()});
    arrowNode.SetWorldPosition(kArrow.x, kArrow.y, kArrow.z);
    root.AddDescendant("WEAPON", weaponNode);
  }
  ~CameraStateCrosshair() override { sim::UnregisterCastTarget(weaponNode.Address()); }

  static glm::vec3 Direction(float pitch, float yaw) {
    return {std::cos(pitch) * std::sin(yaw), std::cos(pitch) * std::cos(yaw), -std::sin(pitch)};
  }

  static constexpr glm::vec3 kArrow{100.0f, 200.0f, 150.0f};
  sim::Weapon sword{1};
  sim::Spell spell{0, 1, 1};
  sim::SceneObject weaponNode;
  sim::SceneObject arrowNode;
  sim::SceneObject wall;
};

TEST_P(CameraStateCrosshair, AsksTheCrosshairForWhatTheWeaponSituationShows) {
  const CrosshairCase& c = GetParam();
  switch (c.hands) {
    case Hands::Empty:
      break;
    case Hands::Sword:
      Hold(sword.Address());
      break;
    case Hands::Bow:
      Hold(bow.Address());
      break;
    case Hands::Spell:
      player.SetSpell(0, spell.Address());
      break;
    case Hands::SwordAndSpell:
      Hold(sword.Address());
      player.SetSpell(1, spell.Address());
      break;
  }
  if (c.drawn) Draw();
  if (c.aimed) player.SetMovementBits(sim::Bits({31}));
  Settings().hideNonCombatCrosshair = c.hideNonCombat;
  Settings().hideCrosshairMeleeCombat = c.hideMelee;
  Settings().use3DBowAimCrosshair = c.bow3D;
  Settings().use3DMagicCrosshair = c.magic3D;
  controller.loadingMenuCount = c.loading ? 1 : 0;
  if (c.no3DModel) player.SetLoadedData(nullptr);
  controller.currentTarget = &PlayerObject()->actor;
  controller.rotation.SetEuler(0.3f, 1.1f);
  controller.worldToCamera = glm::mat4(2.0f);
  const glm::vec2 aim = controller.GetAimRotation(Player(), PlayerCamera());
  // An aimed bow's ray is raised by half the game's arrow tilt, and starts at the bow.
  const bool bowRay = c.hands == Hands::Bow;
  const glm::vec3 direction = Direction(aim.x - (bowRay ? 2.5f * 0.017453292f * 0.5f : 0.0f), aim.y);
  const glm::vec3 origin = bowRay ? kArrow : glm::vec3(0.01f);
  game.physics.AddPlane(origin + direction * 1000.0f, direction).PartOf(&wall);
  UnsettleHUDCrosshair();

  controller.cameraStates[1]->UpdateCrosshair(PlayerObject(), PlayerCamera());
  switch (c.asked) {
    case Asked::Nothing:
      EXPECT_EQ(game.hud.CallCount(), 0u);
      EXPECT_TRUE(game.physics.PickRays().empty());
      break;
    case Asked::Shown:
      EXPECT_EQ(game.hud.Writes(), ShownAtItsOwnPlace());
      EXPECT_TRUE(game.physics.PickRays().empty());
      break;
    case Asked::Hidden:
      EXPECT_EQ(game.hud.Writes(), Hidden());
      EXPECT_TRUE(game.physics.PickRays().empty());
      break;
    case Asked::WorldCrosshair: {
      ASSERT_EQ(game.physics.PickRays().size(), 1u) << "one ray along the aim";
      const sim::GamePhysics::PickRay& ray = game.physics.PickRays()[0];
      EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(ray.from), origin * sim::kPhysicsScale, 1e-4f);
      EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(ray.ray), direction * 8000.0f * sim::kPhysicsScale, 1e-3f);
      // The hit reaches the HUD through the game's projection with the camera's matrix.
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
          EXPECT_EQ(sim::GameWorldToScreen::LastCall().matrixValues[row][column], row == column ? 2.0f : 0.0f);
      EXPECT_EQ(game.hud.Writes().front(), ShownAtItsOwnPlace().front());
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, CameraStateCrosshair,
    testing::Values(
        CrosshairCase{.name = "Sheathed", .asked = Asked::Shown},
        CrosshairCase{.name = "SheathedHidden", .hideNonCombat = true, .asked = Asked::Hidden},
        CrosshairCase{.name = "MeleeShown", .hands = Hands::Sword, .drawn = true, .asked = Asked::Shown},
        CrosshairCase{
            .name = "MeleeHidden", .hands = Hands::Sword, .drawn = true, .hideMelee = true, .asked = Asked::Hidden},
        CrosshairCase{.name = "MeleeNotHiddenByTheNonCombatSwitch",
                      .hands = Hands::Sword,
                      .drawn = true,
                      .hideNonCombat = true,
                      .asked = Asked::Shown},
        CrosshairCase{.name = "BowDrawnNotAimed", .hands = Hands::Bow, .drawn = true, .asked = Asked::Shown},
        // Nothing to aim from, and still the HUD crosshair is shown at its own place.
        CrosshairCase{.name = "BowDrawnNotAimedWithout3DModel",
                      .hands = Hands::Bow,
                      .drawn = true,
                      .no3DModel = true,
                      .asked = Asked::Shown},
        CrosshairCase{
            .name = "BowAimed", .hands = Hands::Bow, .drawn = true, .aimed = true, .asked = Asked::WorldCrosshair},
        CrosshairCase{.name = "BowAimedWithout3D",
                      .hands = Hands::Bow,
                      .drawn = true,
                      .aimed = true,
                      .bow3D = false,
                      .asked = Asked::Shown},
        CrosshairCase{.name = "BowAimedNotHiddenAsMelee",
                      .hands = Hands::Bow,
                      .drawn = true,
                      .aimed = true,
                      .hideMelee = true,
                      .asked = Asked::WorldCrosshair},
        CrosshairCase{.name = "MagicDrawn", .hands = Hands::Spell, .drawn = true, .asked = Asked::WorldCrosshair},
        CrosshairCase{
            .name = "MagicWithout3D", .hands = Hands::Spell, .drawn = true, .magic3D = false, .asked = Asked::Shown},
        CrosshairCase{.name = "MeleeWithMagicNotHidden",
                      .hands = Hands::SwordAndSpell,
                      .drawn = true,
                      .hideMelee = true,
                      .asked = Asked::WorldCrosshair},
        CrosshairCase{.name = "WhileLoading",
                      .hands = Hands::Bow,
                      .drawn = true,
                      .aimed = true,
                      .loading = true,
                      .asked = Asked::Nothing}),
    [](const testing::TestParamInfo<CrosshairCase>& info) { return std::string(info.param.name); });

// The HUD crosshair is asked each frame, so a hidden crosshair is hidden again every frame.
TEST_F(CameraStateObjects, EachFrameEndsWithTheCrosshairsUpdate) {
  Settings().hideNonCombatCrosshair = true;
  for (int frame = 0; frame < 3; ++frame) {
    Crosshair().InvalidateEnablement();  // else a request already sent writes nothing
    game.hud.ClearCalls();
    Frame();
    EXPECT_EQ(game.hud.Writes(), Hidden());
  }
}

}  // namespace
