// The controller's frame: where the first and later frames put the camera, the situations in which it
// leaves the camera to the game, what it asks of the crosshair, and the counts it takes and gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/game_input_event.h"
#include "render/d3d_context.h"
#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

class CameraFrame : public test::CameraFrameTest {};

TEST_F(CameraFrame, TheFirstFramePlacesTheCameraAtTheWorldTargetPlusTheRotatedOffset) {
  EXPECT_FALSE(Frame());
  const glm::vec3 expected = ExpectedPosition();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), expected, 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.Root().WorldPosition()), expected, 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.Root().LocalPosition()), expected, 1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear,
                      test::Vec(camera.StatePoint(GameCamera::kThirdPersonSlot, GameCamera::kStatePosition)), expected,
                      1e-3f);
  EXPECT_PRED_FORMAT3(VectorNear, controller.currentFrame.GetWorldPosition(), expected, 1e-3f);
  // The first frame's own snapshot comes from the offset held before the frame's transitions: none.
  EXPECT_PRED_FORMAT3(VectorNear, controller.lastFrame.GetWorldPosition(), WorldTarget(), 1e-4f);
  EXPECT_TRUE(controller.initialized);
  EXPECT_EQ(controller.currentState, GameState::CameraState::Thirdperson);
  // The snapshot also keeps the followed actor's place and axes (its heading is 0.5 about z).
  EXPECT_EQ(glm::vec3(controller.currentFrame.targetPosition), glm::vec3(100.0f, 200.0f, 50.0f));
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(controller.currentFrame.forward),
                      glm::vec3(std::cos(0.5f), -std::sin(0.5f), 0.0f), 1e-6f);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec3(controller.currentFrame.up), glm::vec3(0.0f, 0.0f, 1.0f), 1e-6f);
}

// Standing still, the later frames keep the camera where the first put it, smoothed or not.
TEST_F(CameraFrame, StandingStillTheCameraStaysAtTheOffsetPosition) {
  Settings().enableInterp = true;
  Settings().separateLocalInterp = true;
  for (int frame = 0; frame < 5; ++frame) {
    Frame();
    EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f) << "frame " << frame;
  }
}

struct SmoothingCase {
  const char* name;
  bool separateLocalInterp;
  bool enableInterp;
  float share;  // of the way from the world target to the offset position on the first frame
};
void PrintTo(const SmoothingCase& c, std::ostream* out) { *out << c.name; }

class CameraFirstFrameSmoothing : public CameraFrame, public testing::WithParamInterface<SmoothingCase> {};

// On the first frame the last position is the world target itself: smoothing the camera as a whole
// moves it only a share of the way, while the separate local path takes its first offset unsmoothed.
TEST_P(CameraFirstFrameSmoothing, FollowsTheAlgorithmFromTheFirstSnapshot) {
  const SmoothingCase& c = GetParam();
  Settings().separateLocalInterp = c.separateLocalInterp;
  Settings().enableInterp = c.enableInterp;
  Settings().minCameraFollowRate = Settings().maxCameraFollowRate = 0.25f;
  Settings().currentScalar = Config::ScalarMethods::linear;
  Settings().separateZInterp = false;
  Frame();
  const glm::vec3 expected = WorldTarget() + (ExpectedPosition() - WorldTarget()) * c.share;
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Paths, CameraFirstFrameSmoothing,
                         testing::Values(SmoothingCase{"SeparateLocalSmoothed", true, true, 1.0f},
                                         SmoothingCase{"SeparateLocalUnsmoothed", true, false, 1.0f},
                                         SmoothingCase{"WholeSmoothed", false, true, 0.25f},
                                         SmoothingCase{"WholeUnsmoothed", false, false, 1.0f}),
                         [](const testing::TestParamInfo<SmoothingCase>& info) {
                           return std::string(info.param.name);
                         });

// The transitions start from the offset held before the first frame, zero, and ease from there.
TEST_F(CameraFrame, WithTransitionsTheFirstFrameStartsTheOffsetsFromZero) {
  Settings().enableOffsetInterpolation = true;
  Settings().enableZoomInterpolation = true;
  Settings().offsetScalar = Config::ScalarMethods::linear;
  Settings().offsetInterpDurationSecs = 0.5f;
  Settings().zoomInterpDurationSecs = 0.5f;
  Frame();
  EXPECT_EQ(controller.offsetCurrent, glm::vec3(0.0f));
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), WorldTarget(), 1e-4f);
  Frame(0.25);
  EXPECT_PRED_FORMAT3(VectorNear, controller.offsetCurrent, StandingOffset() * 0.5f, 1e-3f);
  Frame(0.25);
  EXPECT_PRED_FORMAT3(VectorNear, controller.offsetCurrent, StandingOffset(), 1e-4f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
}

TEST_F(CameraFrame, TheCameraTakesItsRotationFromTheGamesStateWithItsFlagSetForTheCall) {
  camera.StateField<std::uint8_t>(GameCamera::kThirdPersonSlot, GameCamera::kStateFlagDC) = 0;
  Frame();
  EXPECT_NEAR(controller.rotation.pitch, kPitch, 1e-6f);
  EXPECT_NEAR(controller.rotation.yaw, kYaw, 1e-6f);
  ASSERT_EQ(camera.Operation14Count(), 2u);
  EXPECT_EQ(camera.LastOperation14Calls()[0].flag, 1) << "asked with the flag set";
  EXPECT_EQ(camera.LastOperation14Calls()[1].flag, 0) << "and again with the game's own";
  EXPECT_EQ((camera.StateField<std::uint8_t>(GameCamera::kThirdPersonSlot, GameCamera::kStateFlagDC)), 0);
}

struct OtherState {
  const char* name;
  std::size_t slot;
};
void PrintTo(const OtherState& c, std::ostream* out) { *out << c.name; }

class CameraOutsideItsStates : public CameraFrame, public testing::WithParamInterface<OtherState> {};

// Outside third person, third-person combat and horseback the game places its camera: the offsets
// stand, no state object runs and the field of view gets no offset.
TEST_P(CameraOutsideItsStates, LeavesTheCameraToTheGame) {
  Settings().standing.fovOffset = 20.0f;
  Frame();
  const glm::vec3 offsetBefore = controller.offsetCurrent;
  camera.SetCurrentState(GetParam().slot);
  camera.CameraObject().Node().SetWorldPosition(1.0f, 2.0f, 3.0f);
  const std::size_t rotationCalls = camera.Operation14Count();
  camera.gameExtraFieldOfView = 4.0f;
  sim::GameCamera::ExtraFieldOfView() = 4.0f;
  Settings().standing.sideOffset = -80.0f;
  Frame();
  EXPECT_EQ(controller.offsetCurrent, offsetBefore);
  EXPECT_EQ(CameraObjectPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(camera.Operation14Count(), rotationCalls);
  EXPECT_EQ(sim::GameCamera::ExtraFieldOfView(), 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    States, CameraOutsideItsStates,
    testing::Values(OtherState{"FirstPerson", GameCamera::kFirstPersonSlot}, OtherState{"Slot1", GameCamera::kSlot1},
                    OtherState{"Slot2", GameCamera::kSlot2}, OtherState{"Slot3", GameCamera::kSlot3},
                    OtherState{"Slot4", GameCamera::kSlot4}, OtherState{"Slot5", GameCamera::kSlot5},
                    OtherState{"Transition", GameCamera::kTransitionSlot}, OtherState{"Slot7", GameCamera::kSlot7},
                    OtherState{"Slot8", GameCamera::kSlot8}, OtherState{"Slot11", GameCamera::kSlot11},
                    OtherState{"Slot12", GameCamera::kSlot12}),
    [](const testing::TestParamInfo<OtherState>& info) { return std::string(info.param.name); });

TEST_F(CameraFrame, WithoutTheGamesCameraObjectNothingIsTouched) {
  for (const bool rootPresent : {false, true}) {
    camera.SetRootPresent(rootPresent);
    camera.Root().SetChildren({nullptr, camera.OtherChild().Address()});
    controller.OnTogglePOV(nullptr);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(CameraObjectPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
    EXPECT_FALSE(controller.initialized);
    EXPECT_EQ(controller.currentState, GameState::CameraState::Unknown) << "not even classified";
    EXPECT_TRUE(controller.PendingEvents().povToggled) << "left for a frame that gets to take it";
    EXPECT_EQ(game.hud.CallCount(), 0u) << "the crosshair is not asked";
    EXPECT_TRUE(game.physics.PickRays().empty());
  }
}

TEST_F(CameraFrame, TheCameraObjectIsFoundAmongTheRootsChildrenAndItsCountGivenBack) {
  camera.Root().SetChildren({nullptr, camera.OtherChild().Address(), camera.CameraObject().Address()});
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
  EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
  EXPECT_EQ(camera.OtherChild().RefCount(), 1u);
}

// Without anyone to follow (no player) both snapshots fall back to where the game's camera stood.
TEST_F(CameraFrame, WithoutATargetTheSnapshotsTakeTheGameCamerasPosition) {
  game.player.SetPresent(false);
  controller.OnTogglePOV(nullptr);
  Frame();
  EXPECT_EQ(controller.currentFrame.GetWorldPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_EQ(controller.lastFrame.GetWorldPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_EQ(CameraObjectPosition(), glm::vec3(-5.0f, -6.0f, -7.0f));
  EXPECT_TRUE(controller.PendingEvents().povToggled) << "the frame's events stay for the next";
  EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
  EXPECT_EQ(game.player.RefCount(), 1u);
}

TEST_F(CameraFrame, EveryFrameGivesBackTheCountsItTook) {
  sim::Actor creature;
  game.services.references[0x2A] = creature.Address();
  game.controls.SetControlledHandles({0x2A});
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(game.player.RefCount(), 1u);
    EXPECT_EQ(creature.RefCount(), 1u);
    EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
    for (std::size_t slot = 0; slot < GameCamera::kStateCount; ++slot) EXPECT_EQ(camera.StateRefCount(slot), 1u);
  }
  EXPECT_EQ(controller.currentTarget, nullptr) << "valid only during the frame";
}

struct MissingCase {
  const char* name;
  std::size_t fromSlot;  // the state of the first frames
  std::size_t toSlot;    // the state the game goes to, with the object missing
  void (*remove)(sim::GameCamera& camera);
};
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class CameraMissingGameObject : public CameraFrame, public testing::WithParamInterface<MissingCase> {};

// A game object the frame would reach that the game does not have gives no effect that frame, not a
// crash, and every count taken is given back.
TEST_P(CameraMissingGameObject, GivesNoEffectAndGivesBackTheCounts) {
  const MissingCase& c = GetParam();
  camera.SetCurrentState(c.fromSlot);
  Frame();
  camera.SetCurrentState(c.toSlot);
  c.remove(camera);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(game.player.RefCount(), 1u);
  EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
  for (std::size_t slot = 0; slot < GameCamera::kStateCount; ++slot) EXPECT_EQ(camera.StateRefCount(slot), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, CameraMissingGameObject,
    testing::Values(
        // An empty third-person slot is current while there is no current state at all.
        MissingCase{"NoCurrentStateInTheThirdPersonMode", GameCamera::kThirdPersonSlot, GameCamera::kThirdPersonSlot,
                    [](sim::GameCamera& camera) {
                      camera.EmptySlot(GameCamera::kThirdPersonSlot);
                      camera.SetCurrentStateObject(nullptr);
                    }},
        MissingCase{"NoCurrentStateInSlot3", GameCamera::kThirdPersonSlot, GameCamera::kSlot3,
                    [](sim::GameCamera& camera) {
                      camera.EmptySlot(GameCamera::kSlot3);
                      camera.SetCurrentStateObject(nullptr);
                    }},
        MissingCase{"NoHorseStateOnTheWayToSlot7", GameCamera::kHorsebackSlot, GameCamera::kSlot7,
                    [](sim::GameCamera& camera) { camera.EmptySlot(GameCamera::kHorsebackSlot); }},
        MissingCase{"RootWithoutItsChildList", GameCamera::kThirdPersonSlot, GameCamera::kThirdPersonSlot,
                    [](sim::GameCamera& camera) {
                      sim::FieldAt<void*>(camera.Root().Address(), sim::SceneObject::kChildren) = nullptr;
                    }}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(CameraFrame, WhileALoadingMenuIsOpenTheCrosshairIsOnlyMarkedToBeSentAgain) {
  const GameMenuOpenCloseEvent opening{StringCache::Ref(), true};
  const GameMenuOpenCloseEvent closing{StringCache::Ref(), false};
  controller.OnMenuOpenClose(Camera::MenuKind::Loading, &opening);
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    EXPECT_EQ(game.hud.CallCount(), 0u);
    EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f) << "the camera still moves";
  }
  controller.OnMenuOpenClose(Camera::MenuKind::Loading, &closing);
  Frame();
  // Shown as it already was: sent all the same, once, and only because the loading frames asked.
  EXPECT_EQ(game.hud.Writes(), (std::vector<sim::GameHUD::Call>{ShownAtItsOwnPlace().front()}));
  game.hud.ClearCalls();
  Frame();
  EXPECT_TRUE(game.hud.Writes().empty());
}

// The Present hook draws from what the last camera update left, and nothing during loading screens:
// the crosshair's frame matrix is the projection of the camera's frustum times the view from where
// the update put the camera, turned as it turned it.
TEST_F(CameraFrame, TheDrawCallbackHandsTheCrosshairTheLastUpdatesPlaceAndRotation) {
  camera.CameraObject().SetFrustum({-1.0f, 1.0f, 1.0f, -1.0f, 15.0f, 10000.0f, 0});
  Frame();
  ExpectDrawnFrom(ExpectedPosition(), glm::vec2(kPitch, kYaw));
  EXPECT_EQ(Crosshair().perFrameData.curTime, static_cast<float>(now));
  controller.loadingMenuCount = 1;
  Crosshair().perFrameData = {};
  Render::_D3DContext context;
  controller.Render(context);
  EXPECT_EQ(Crosshair().perFrameData.matProjView, glm::mat4(1.0f)) << "not drawn";
}

TEST_F(CameraFrame, APOVToggleTakesTheNewZoomAtOnceAndIsClearedAfterTheFrame) {
  Settings().enableZoomInterpolation = true;
  Settings().zoomInterpDurationSecs = 1.0f;
  Frame();
  Frame(2.0);
  camera.SetStateZoom(GameCamera::kThirdPersonSlot, 0.5f);
  controller.OnTogglePOV(nullptr);
  Frame();
  const float distance = -(Settings().minCameraFollowDistance + (0.5f + 0.2f) * Settings().zoomMul);
  EXPECT_NEAR(controller.offsetCurrent.y, distance, 1e-3f);
  EXPECT_FALSE(controller.PendingEvents().povToggled) << "taken by the frame";
  camera.SetStateZoom(GameCamera::kThirdPersonSlot, kZoom);
  Frame();
  EXPECT_NEAR(controller.offsetCurrent.y, distance, 1e-3f) << "the change starts";
  Frame(0.5);
  EXPECT_NEAR(controller.offsetCurrent.y, (distance + StandingOffset().y) / 2.0f, 1e-2f) << "eased without a toggle";
}

}  // namespace
