// What the camera writes into the game: its position into the camera object, the root and the
// third-person state, the state's rotation and offset, the world-to-camera matrix of its own rotation
// and the field of view; and that nothing that is not finite gets there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "math/game_rotation.h"
#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

// Runs whole camera frames against a simulated game and reads back what the camera left in the
// game's memory. A typical test chooses settings, a camera state and marker values, calls Frame(),
// and compares the fields with values worked out from the fixture's pitch and yaw, or with the
// markers. The setup has to come before Frame(), since the writes happen in it; the field of view
// table instead calls the controller directly. CameraWriteBack holds the helpers for the suites
// derived from it, and GameFloats() gives the finiteness test one flat list to scan after a frame.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class CameraWriteBack : public test::CameraFrameTest {
 protected:
  // Every game float the camera writes, or the game's own where it wrote none.
  std::vector<float> GameFloats() {
    std::vector<float> floats;
    // Takes byte offsets, with the end left out, so a single float is given as its offset and that
    // offset plus 4.
    auto add = [&floats](const void* object, std::size_t from, std::size_t to) {
      for (std::size_t offset = from; offset < to; offset += 4) floats.push_back(sim::FieldAt<float>(object, offset));
    };
    const void* cameraObject = camera.CameraObject().Address();
    add(cameraObject, sim::SceneObject::kWorldRotation, sim::SceneObject::kWorldScale);
    add(cameraObject, sim::SceneCamera::kWorldToCamera, sim::SceneCamera::kFrustum);
    add(camera.Root().Address(), sim::SceneObject::kLocalPosition, sim::SceneObject::kLocalPosition + 12);
    add(camera.Root().Address(), sim::SceneObject::kWorldRotation, sim::SceneObject::kWorldScale);
    // These states are read whether or not they are current, so a bad value left in a state the
    // game has just quit is found too.
    for (const std::size_t slot : {GameCamera::kThirdPersonSlot, GameCamera::kHorsebackSlot, GameCamera::kSlot3})
      add(camera.State(slot), GameCamera::kStatePositionNode + 16, GameCamera::kStateValue84 + 4);
    add(camera.Singleton(), GameCamera::kFieldOfView, GameCamera::kFieldOfView + 4);
    add(camera.Singleton(), GameCamera::kYaw154, GameCamera::kYaw154 + 4);
    floats.push_back(GameCamera::ExtraFieldOfView());
    floats.push_back(game.player.Pitch());
    return floats;
  }
  // One value for the up offsets of all three groups, so the expected height does not depend on
  // which group or combat variant a case selects.
  void SetUpOffsetEverywhere(float up) {
    for (Config::OffsetGroup* group : {&Settings().standing, &Settings().bowAim, &Settings().horseback}) {
      group->upOffset = group->combatMeleeUpOffset = group->combatRangedUpOffset = up;
      group->combatMagicUpOffset = group->horseUpOffset = up;
    }
  }
};

// One row: the slot made current, the player's stance and the writes expected. A bow row has drawn
// set as well, but the test then calls AimBow() alone and leaves out Draw().
struct StateCase {
  const char* name;
  std::size_t slot;
  bool drawn;
  bool bowAimed;
  bool positionWritten;  // into the state's +0x40
  bool offsetKept;       // false: the state's offset is zero
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the type; without
// it a failing case is printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class CameraStateWriteBack : public CameraWriteBack, public testing::WithParamInterface<StateCase> {};

// The game's current state learns where the camera stands from the followed point along the camera's
// own axes (right, view, up), and the camera's rotation; while a bow is aimed in combat, no offset.
TEST_P(CameraStateWriteBack, TheGamesStateGetsThePositionTheOffsetAndTheRotation) {
  const StateCase& c = GetParam();
  constexpr float kUp = 30.0f;
  SetUpOffsetEverywhere(kUp);
  camera.SetCurrentState(c.slot);
  if (c.bowAimed) AimBow();
  if (c.drawn && !c.bowAimed) Draw();
  // A marker: the rows that expect no position write check afterwards that exactly these values
  // are still there.
  camera.SetStatePoint(c.slot, GameCamera::kStatePosition, {-1.0f, -1.0f, -1.0f});
  Frame();
  const glm::vec3 offset = StandingOffset();
  // The up offset is vertical in the world, but the state holds it along the camera's tilted axes.
  // Positive pitch looks down, so a rise of 30 takes 30 * sin(pitch) off the view part and puts 30
  // * cos(pitch) on the camera's up axis. At pitch 0 that gives (offset.x, offset.y, 30), at 30
  // degrees (offset.x, offset.y - 15, about 26).
  const glm::vec3 coefficients =
      c.offsetKept ? glm::vec3(offset.x, offset.y - kUp * std::sin(kPitch), kUp * std::cos(kPitch)) : glm::vec3(0.0f);
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.StatePoint(c.slot, GameCamera::kStateOffset)), coefficients, 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.StatePoint(c.slot, GameCamera::kStateOffsetCopy)), coefficients,
                      1e-3f);
  const sim::Quaternion q = camera.StateRotation(c.slot);
  const sim::Quaternion look = GameCamera::QuaternionOf(kPitch, kYaw);
  // The components are compared one by one, so the sign counts: the negated quaternion is the same
  // rotation but would fail here.
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec4(q.w, q.x, q.y, q.z), glm::vec4(look.w, look.x, look.y, look.z), 1e-6f);
  EXPECT_NEAR(camera.StateField<float>(c.slot, GameCamera::kStateYaw7C), kYaw, 1e-6f);
  EXPECT_NEAR(camera.StateField<float>(c.slot, GameCamera::kStateYaw80), kYaw, 1e-6f);
  const glm::vec3 statePosition = test::Vec(camera.StatePoint(c.slot, GameCamera::kStatePosition));
  if (c.positionWritten) {
    EXPECT_PRED_FORMAT3(VectorNear, statePosition, CameraObjectPosition(), 1e-4f);
  } else {
    EXPECT_EQ(statePosition, glm::vec3(-1.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, CameraStateWriteBack,
    testing::Values(StateCase{"Thirdperson", GameCamera::kThirdPersonSlot, false, false, true, true},
                    StateCase{"CombatMelee", GameCamera::kThirdPersonSlot, true, false, true, true},
                    StateCase{"CombatBowAimed", GameCamera::kThirdPersonSlot, true, true, true, false},
                    StateCase{"Horseback", GameCamera::kHorsebackSlot, false, false, false, true},
                    StateCase{"HorsebackBowAimed", GameCamera::kHorsebackSlot, true, true, false, true}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The game's camera object keeps the game's rotation; the matrix the camera keeps is the one the game
// computes for the camera's own rotation.
TEST_F(CameraWriteBack, TheWorldToCameraMatrixIsTheGamesForTheCamerasRotation) {
  // A quarter turn about the z axis, made of whole numbers so that it can be checked with
  // EXPECT_EQ after the frame.
  const sim::Rotation3 gameRotation{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
  camera.CameraObject().Node().SetWorldRotation(gameRotation);
  const int updatesBefore = sim::SceneCamera::MatrixUpdates();
  Frame();
  // The counter belongs to the class and runs on, so only its growth is checked. Whatever the two
  // updates compute in between, the object must end with the matrix for the game's rotation, or
  // its matrix and rotation would disagree.
  EXPECT_EQ(sim::SceneCamera::MatrixUpdates(), updatesBefore + 2);
  const sim::Point position = camera.CameraObject().Node().WorldPosition();
  EXPECT_EQ(camera.CameraObject().Node().WorldRotation(), gameRotation);
  EXPECT_EQ(camera.CameraObject().WorldToCamera(), sim::SceneCamera::WorldToCameraOf(gameRotation, position));

  // The expected matrix comes from the same function and position as the game's one above, so the
  // two differ in the rotation alone.
  const GameMatrix3 own = Math::ToGameMatrix3(kPitch, kYaw);
  sim::Rotation3 ownRows;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column) ownRows[row][column] = own.entry[row][column];
  const sim::Matrix4 expected = sim::SceneCamera::WorldToCameraOf(ownRows, position);
  const float* kept = glm::value_ptr(controller.worldToCamera);
  // Float i is row i / 4, column i % 4 of the game's matrix: float 6 is expected[1][2]. glm stores
  // matrices column by column, so there the same float is column 1, row 2.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(kept[i], expected[i / 4][i % 4], 1e-4f) << "float " << i;
}

TEST_F(CameraWriteBack, TheFrustumIsTheGameCamerasOwn) {
  camera.CameraObject().SetFrustum({-1.0f, 1.0f, 0.5f, -0.5f, 15.0f, 350000.0f, 0});
  Frame();
  EXPECT_EQ(controller.frustum.nearPlane, 15.0f);
  EXPECT_EQ(controller.frustum.farPlane, 350000.0f);
  EXPECT_EQ(controller.frustum.top, 0.5f);
}

// A refused position leaves the whole game as the game had it: the position and the state too.
TEST_F(CameraWriteBack, WhenThePositionIsRefusedTheGamesStateIsLeftAsItWas) {
  // A good frame first, so that the camera has written its own values before the markers go over
  // them.
  Frame();
  camera.SetStatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffset, {1.0f, 2.0f, 3.0f});
  camera.SetStatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffsetCopy, {1.0f, 2.0f, 3.0f});
  camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateYaw7C) = 9.0f;
  // Both of the controller's frame records must take over this position too, so that the refused
  // one is not kept as a starting point.
  camera.CameraObject().Node().SetWorldPosition(-5.0f, -6.0f, -7.0f);
  Settings().standing.sideOffset = kNaN;
  Frame();
  EXPECT_EQ(CameraObjectPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_EQ(controller.currentFrame.GetWorldPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_EQ(controller.lastFrame.GetWorldPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_EQ(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffset), (sim::Point{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStateOffsetCopy),
            (sim::Point{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateYaw7C), 9.0f);
}

// What a test may spoil: the player, its followed bone, the game's camera, its physics and the settings.
struct Spoilable {
  sim::ActorFields& player;
  sim::SceneObject& head;
  sim::GameCamera& camera;
  sim::GamePhysics& physics;
  Config::UserConfig& settings;

  // A wall across the camera's ray, whose hits the game reports spoilt.
  void WallBetweenTheHeadAndTheCamera() { physics.AddPlane({60.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}); }
};

struct PoisonCase {
  const char* name;
  // A plain function pointer accepts only lambdas without captures, so all that a case may touch
  // is handed over in the Spoilable.
  void (*poison)(Spoilable& game);
};
void PrintTo(const PoisonCase& c, std::ostream* out) { *out << c.name; }

class CameraNothingNonFinite : public CameraWriteBack, public testing::WithParamInterface<PoisonCase> {};

// A value that is not finite in the player's place, the settings, the game's own rotation or a ray's hit
// reaches no game memory through any write of the camera, whatever path the frame takes.
TEST_P(CameraNothingNonFinite, NoWriteOfTheCameraCarriesIt) {
  Settings().enableInterp = true;
  Settings().enableOffsetInterpolation = true;
  Settings().enableZoomInterpolation = true;
  Settings().enableFOVInterpolation = true;
  Settings().cameraDistanceClampXEnable = true;
  // One clean frame before the poison, so that the interpolations enabled above have a finite past
  // to start from.
  Frame();
  Spoilable spoilable{player, head, camera, game.physics, Settings()};
  GetParam().poison(spoilable);
  // Third person is left for both other states and entered again from both, so the changes of
  // state happen with the poison in place. Five visits of three frames make fifteen frames, each
  // scanned in full.
  const std::size_t slots[] = {GameCamera::kThirdPersonSlot, GameCamera::kHorsebackSlot, GameCamera::kThirdPersonSlot,
                               GameCamera::kSlot3, GameCamera::kThirdPersonSlot};
  for (const std::size_t slot : slots) {
    camera.SetCurrentState(slot);
    for (int frame = 0; frame < 3; ++frame) {
      Frame(0.05);
      for (const float value : GameFloats()) ASSERT_TRUE(std::isfinite(value)) << "slot " << slot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CameraNothingNonFinite,
    testing::Values(
        PoisonCase{"PlayerPosition", [](Spoilable& game) { game.player.SetPosition(kNaN, 200.0f, 50.0f); }},
        PoisonCase{"PlayerRotation", [](Spoilable& game) { game.player.SetRotation(0.0f, 0.0f, kInfinity); }},
        PoisonCase{"BoneHeight", [](Spoilable& game) { game.head.SetWorldPosition(100.0f, 200.0f, kNaN); }},
        PoisonCase{"GameRotation",
                   [](Spoilable& game) {
                     // Both slots get the value, since the frames visit both and a finite rotation
                     // in one would leave that part of the run untested.
                     for (const std::size_t slot : {GameCamera::kThirdPersonSlot, GameCamera::kHorsebackSlot})
                       game.camera.SetLookRotation(slot, kNaN, 0.3f);
                   }},
        PoisonCase{"SideOffset", [](Spoilable& game) { game.settings.standing.sideOffset = kNaN; }},
        PoisonCase{"UpOffset", [](Spoilable& game) { game.settings.horseback.upOffset = -kInfinity; }},
        PoisonCase{"FieldOfViewOffset",
                   [](Spoilable& game) {
                     game.settings.standing.fovOffset = kNaN;
                     game.settings.horseback.fovOffset = kInfinity;
                   }},
        PoisonCase{"ZoomMultiplier", [](Spoilable& game) { game.settings.zoomMul = kNaN; }},
        PoisonCase{"FollowRate", [](Spoilable& game) { game.settings.maxCameraFollowRate = kNaN; }},
        PoisonCase{"TransitionDuration", [](Spoilable& game) { game.settings.offsetInterpDurationSecs = kNaN; }},
        PoisonCase{"ClampWindow", [](Spoilable& game) { game.settings.cameraDistanceClampXMax = kNaN; }},
        PoisonCase{"RayNormal",
                   [](Spoilable& game) {
                     // The spoilt normal travels with a hit, so the ray needs something to hit.
                     game.WallBetweenTheHeadAndTheCamera();
                     game.physics.writtenNormal = glm::vec3(kNaN, 0.0f, 0.0f);
                   }},
        PoisonCase{"RayPoint",
                   [](Spoilable& game) {
                     game.WallBetweenTheHeadAndTheCamera();
                     game.physics.writtenPoint = glm::vec3(0.0f, kInfinity, 0.0f);
                   }}),
    [](const testing::TestParamInfo<PoisonCase>& info) { return std::string(info.param.name); });

// One row: the game's base and extra values, the offset, and the extra value expected afterwards.
// The sum of the three is cut to 10..170 and the base taken off again: 80 + 0 + 100 = 180 becomes
// 170, so extra is 90; 30 + 0 - 25 = 5 becomes 10, so extra is -20. An offset or extra value that
// is not finite changes nothing.
struct FieldOfViewCase {
  const char* name;
  float base;
  float extra;
  float offset;
  float extraAfter;
};
void PrintTo(const FieldOfViewCase& c, std::ostream* out) { *out << c.name; }

class CameraFieldOfView : public CameraWriteBack, public testing::WithParamInterface<FieldOfViewCase> {};

TEST_P(CameraFieldOfView, TheOffsetKeepsTheGamesSumWithinTenAndOneHundredSeventy) {
  const FieldOfViewCase& c = GetParam();
  camera.SetFieldOfView(c.base);
  GameCamera::ExtraFieldOfView() = c.extra;
  controller.ApplyFOVOffset(c.offset);
  // NaN equals nothing, itself included, so an expected NaN needs its own check.
  if (std::isnan(c.extraAfter)) {
    EXPECT_TRUE(std::isnan(GameCamera::ExtraFieldOfView())) << "the game's own value stays";
  } else {
    EXPECT_EQ(GameCamera::ExtraFieldOfView(), c.extraAfter);
  }
}

// A game sum already at a limit is left alone even when the offset points back inside: 170 + 0
// with -5 keeps extra 0, and 8 + 2 with 5 keeps extra 2.
INSTANTIATE_TEST_SUITE_P(Values, CameraFieldOfView,
                         testing::Values(FieldOfViewCase{"WithinTheRange", 80.0f, 5.0f, 20.0f, 25.0f},
                                         FieldOfViewCase{"CutAtOneHundredSeventy", 80.0f, 0.0f, 100.0f, 90.0f},
                                         FieldOfViewCase{"CutAtTen", 30.0f, 0.0f, -25.0f, -20.0f},
                                         FieldOfViewCase{"GameAtTheTop", 170.0f, 0.0f, -5.0f, 0.0f},
                                         FieldOfViewCase{"GameAtTheBottom", 8.0f, 2.0f, 5.0f, 2.0f},
                                         FieldOfViewCase{"NaNOffset", 80.0f, 3.0f, kNaN, 3.0f},
                                         FieldOfViewCase{"InfiniteOffset", 80.0f, 3.0f, kInfinity, 3.0f},
                                         FieldOfViewCase{"NegativeInfiniteOffset", 80.0f, 3.0f, -kInfinity, 3.0f},
                                         FieldOfViewCase{"GamesValueNotFinite", 80.0f, kNaN, 5.0f, kNaN}),
                         [](const testing::TestParamInfo<FieldOfViewCase>& info) {
                           return std::string(info.param.name);
                         });

// The game sets its extra value anew each frame: the offset is added once per frame, never summed up.
TEST_F(CameraWriteBack, TheFieldOfViewOffsetIsAddedToTheGamesValueOfEachFrame) {
  Settings().standing.fovOffset = 15.0f;
  // The value the simulated game puts back for each frame: 2 + 15 = 17 every time, where a running
  // sum would reach 32 in the second frame.
  camera.gameExtraFieldOfView = 2.0f;
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(GameCamera::ExtraFieldOfView(), 17.0f);
  }
  camera.SetCurrentState(GameCamera::kSlot1);
  Frame();
  EXPECT_EQ(GameCamera::ExtraFieldOfView(), 2.0f) << "no offset outside the camera's states";
}

}  // namespace
