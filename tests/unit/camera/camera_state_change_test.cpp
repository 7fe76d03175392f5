// What a change of the game's camera mode does to the camera: the jump to the offset position, the
// smoothing carried from one state object to the next, the horse value kept across slot 7, the slot-3
// state's start, and the HUD crosshair shown again.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <glm/gtx/easing.hpp>

#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

class CameraStateChange : public test::CameraFrameTest {
 protected:
  // The camera smoothed as a whole, halving its lag every frame.
  void SmoothHalfwayEachFrame() {
    Settings().enableInterp = true;
    Settings().separateLocalInterp = false;
    Settings().minCameraFollowRate = Settings().maxCameraFollowRate = 0.5f;
    Settings().currentScalar = Config::ScalarMethods::linear;
    Settings().separateZInterp = false;
  }
  // The player with the bones the camera follows, 200 units on along x.
  void MovePlayerOn() {
    player.SetPosition(300.0f, 200.0f, 50.0f);
    head.SetWorldPosition(300.0f, 200.0f, test::kHeadZ);
    spine.SetWorldPosition(300.0f, 200.0f, test::kSpineZ);
  }
};

// From first person the camera jumps to its offset position, the offsets' transitions snapped to it:
// nothing eases from where the first-person camera was.
TEST_F(CameraStateChange, FromFirstPersonTheCameraStartsAtTheOffsetPosition) {
  Settings().enableOffsetInterpolation = true;
  Settings().enableZoomInterpolation = true;
  Settings().enableInterp = true;
  camera.SetCurrentState(GameCamera::kFirstPersonSlot);
  Frame();
  Frame();
  EXPECT_EQ(controller.currentState, GameState::CameraState::FirstPerson);
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  Frame();
  EXPECT_EQ(controller.zoomTransition.start, StandingOffset().y);
  EXPECT_EQ(controller.offsetTransition.start, glm::vec2(StandingOffset().x, StandingOffset().z));
  EXPECT_PRED_FORMAT3(VectorNear, controller.offsetCurrent, StandingOffset(), 1e-4f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
}

// A running ease back (interpolation switched off while the camera lagged) goes on in the combat
// state's object when a weapon is drawn, instead of the combat camera jumping.
TEST_F(CameraStateChange, DrawingAWeaponCarriesTheRunningEaseBackIntoTheCombatState) {
  SmoothHalfwayEachFrame();
  Frame();
  Frame();
  const glm::vec3 lagging = CameraObjectPosition();
  MovePlayerOn();
  Settings().enableInterp = false;
  Frame(0.5);  // the ease back starts where the camera was
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), lagging, 1e-3f);
  player.SetActionBits(sim::Bits({test::kWeaponDrawnBit}));
  Frame(0.5);
  EXPECT_EQ(controller.currentState, GameState::CameraState::ThirdpersonCombat);
  const glm::vec3 target = ExpectedPosition() + glm::vec3(200.0f, 0.0f, 0.0f);
  const glm::vec3 eased = lagging + (target - lagging) * glm::cubicEaseOut(0.25f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), eased, 1e-2f);
}

struct HandOnCase {
  const char* name;
  std::size_t from;  // the game's state the lagging camera leaves, its weapon sheathed
};
void PrintTo(const HandOnCase& c, std::ostream* out) { *out << c.name; }

class CameraHandsOnItsSmoothing : public CameraStateChange, public testing::WithParamInterface<HandOnCase> {};

// Smoothed where it was, not in melee combat, the camera still lags when the weapon is drawn: the
// combat state's object takes the smoothing over as it ran, and eases back from where the camera was
// instead of jumping to the combat position.
TEST_P(CameraHandsOnItsSmoothing, DrawingAWeaponWhileTheCameraLagsEasesBackFromWhereItWas) {
  SmoothHalfwayEachFrame();
  Settings().standing.interpMeleeCombat = false;
  camera.SetCurrentState(GetParam().from);
  Frame();
  Frame();
  MovePlayerOn();
  Frame();
  const glm::vec3 lagging = CameraObjectPosition();
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  Draw();
  Frame(0.5);
  ASSERT_EQ(controller.currentState, GameState::CameraState::ThirdpersonCombat);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), lagging, 1e-3f) << "no jump";
  Frame(0.5);
  const glm::vec3 target = ExpectedPosition() + glm::vec3(200.0f, 0.0f, 0.0f);
  const glm::vec3 eased = lagging + (target - lagging) * glm::cubicEaseOut(0.25f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), eased, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(States, CameraHandsOnItsSmoothing,
                         testing::Values(HandOnCase{"FromThirdPerson", GameCamera::kThirdPersonSlot},
                                         HandOnCase{"FromHorseback", GameCamera::kHorsebackSlot}),
                         [](const testing::TestParamInfo<HandOnCase>& info) { return std::string(info.param.name); });

TEST_F(CameraStateChange, TheHorseValueComesBackAfterAVisitToSlot7) {
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  camera.StateField<float>(GameCamera::kHorsebackSlot, GameCamera::kHorseValueEC) = 3.5f;
  Frame();
  EXPECT_EQ(controller.currentState, GameState::CameraState::Horseback);
  camera.SetCurrentState(GameCamera::kSlot7);
  Frame();
  camera.StateField<float>(GameCamera::kHorsebackSlot, GameCamera::kHorseValueEC) = 0.0f;  // the game's doing
  Frame();
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  Frame();
  EXPECT_EQ(camera.StateField<float>(GameCamera::kHorsebackSlot, GameCamera::kHorseValueEC), 3.5f);
}

TEST_F(CameraStateChange, TheHorseValueIsOnlyPutBackOnAReturnFromSlot7) {
  camera.SetCurrentState(GameCamera::kSlot7);
  Frame();
  camera.SetCurrentState(GameCamera::kSlot2);
  Frame();
  camera.StateField<float>(GameCamera::kHorsebackSlot, GameCamera::kHorseValueEC) = 8.0f;
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  Frame();
  EXPECT_EQ(camera.StateField<float>(GameCamera::kHorsebackSlot, GameCamera::kHorseValueEC), 8.0f);
}

TEST_F(CameraStateChange, FromHorsebackToThirdPersonTheCameraJumpsToTheOffsetPosition) {
  Settings().enableInterp = true;
  Settings().separateLocalInterp = false;
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  Frame();
  Frame();
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  Frame();
  // The jump puts the last position at the offset position: smoothing starts from there.
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
}

// The steps a case takes: frames, a change of the game's camera mode, a dialogue.
class CameraJump : public CameraStateChange {
 public:
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
  }
  void Enter(std::size_t slot) { camera.SetCurrentState(slot); }
  using CameraFrameTest::Dialogue;
  // The offset the camera held so far is no longer the situation's.
  void MoveTheStandingOffset() { Settings().standing.sideOffset = -40.0f; }
  void TurnOnCompatACC() { Settings().compatACC = true; }
};

struct JumpCase {
  const char* name;
  void (*lead)(CameraJump& test);    // the frames before the change
  void (*change)(CameraJump& test);  // what the game does; the next frame jumps
};
void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

struct JumpSmoothing {
  const char* name;
  bool separateLocalInterp;
  float localScalarRate;
};
void PrintTo(const JumpSmoothing& c, std::ostream* out) { *out << c.name; }

class CameraJumpToTheOffset : public CameraJump,
                              public testing::WithParamInterface<std::tuple<JumpCase, JumpSmoothing>> {};

// Where the camera jumps it lands on the new offsets, turned as the game turns it now, whatever the
// smoothing: neither the offsets and rotation held from before nor the place the camera had play a part.
TEST_P(CameraJumpToTheOffset, LandsOnTheNewOffsetPositionWhateverTheSmoothing) {
  const auto& [jump, smoothing] = GetParam();
  Settings().enableInterp = true;
  Settings().separateLocalInterp = smoothing.separateLocalInterp;
  Settings().localScalarRate = smoothing.localScalarRate;
  Settings().minCameraFollowRate = Settings().maxCameraFollowRate = 0.25f;
  Settings().currentScalar = Config::ScalarMethods::linear;
  Settings().separateLocalScalar = Config::ScalarMethods::linear;
  Settings().separateZInterp = false;
  jump.lead(*this);
  jump.change(*this);
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, controller.offsetCurrent, StandingOffset(), 1e-4f);
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f);
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), ExpectedPosition(), 1e-3f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraJumpToTheOffset,
    testing::Combine(
        testing::Values(
            // The camera has never placed itself: it holds no offset and no rotation of the game's yet.
            JumpCase{"FromFirstPersonAtTheStart",
                     [](CameraJump& test) {
                       test.Enter(GameCamera::kFirstPersonSlot);
                       test.Frames(2);
                     },
                     [](CameraJump& test) { test.Enter(GameCamera::kThirdPersonSlot); }},
            JumpCase{"FromFirstPersonWithAnotherOffset",
                     [](CameraJump& test) {
                       test.Frames(2);
                       test.Enter(GameCamera::kFirstPersonSlot);
                       test.Frames(2);
                       test.MoveTheStandingOffset();
                     },
                     [](CameraJump& test) { test.Enter(GameCamera::kThirdPersonSlot); }},
            JumpCase{"FromHorseback",
                     [](CameraJump& test) {
                       test.Enter(GameCamera::kHorsebackSlot);
                       test.Frames(2);
                       test.MoveTheStandingOffset();
                     },
                     [](CameraJump& test) { test.Enter(GameCamera::kThirdPersonSlot); }},
            JumpCase{"AfterADialogueWithCompatACC",
                     [](CameraJump& test) {
                       test.TurnOnCompatACC();
                       test.Frames(2);
                       test.Dialogue(true);
                       test.Frames(2);
                       test.MoveTheStandingOffset();
                     },
                     [](CameraJump& test) { test.Dialogue(false); }}),
        testing::Values(JumpSmoothing{"WholePositionSmoothed", false, 1.0f},
                        JumpSmoothing{"LocalRateBelowOne", true, 0.5f})),
    [](const testing::TestParamInfo<std::tuple<JumpCase, JumpSmoothing>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The slot-3 state starts where the camera was and turned as it was; the HUD crosshair is shown again.
TEST_F(CameraStateChange, IntoSlot3TheGamesStateGetsTheLastPositionAndTheRotation) {
  Frame();
  Frame();
  const glm::vec3 last = controller.lastFrame.GetWorldPosition();
  EXPECT_PRED_FORMAT3(VectorNear, last, ExpectedPosition(), 1e-3f) << "where the camera was placed";
  camera.SetCurrentState(GameCamera::kSlot3);
  UnsettleHUDCrosshair();
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.StatePoint(GameCamera::kSlot3, GameCamera::kSlot3Position)), last,
                      1e-4f);
  ASSERT_EQ(camera.Slot3Rotations().size(), 1u);
  EXPECT_EQ(camera.Slot3Rotations()[0].state, camera.State(GameCamera::kSlot3));
  const sim::Quaternion expected = GameCamera::QuaternionOf(kPitch, kYaw);
  const sim::Quaternion given = camera.Slot3Rotations()[0].rotation;
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec4(given.w, given.x, given.y, given.z),
                      glm::vec4(expected.w, expected.x, expected.y, expected.z), 1e-6f);
  EXPECT_EQ(game.hud.Writes(), ShownAtItsOwnPlace());
}

// "Last frame's point" is the point the camera had when the last frame began, not the one that frame
// moved it to: a player who walks on tells the two apart.
TEST_F(CameraStateChange, IntoSlot3TheGamesStateGetsLastFramesPointWhileThePlayerMoves) {
  Frame();
  const glm::vec3 lastFramesPoint = CameraObjectPosition();
  MovePlayerOn();
  Frame();
  ASSERT_PRED_FORMAT3(VectorNear, CameraObjectPosition(), lastFramesPoint + glm::vec3(200.0f, 0.0f, 0.0f), 1e-3f)
      << "the camera followed the player at once";
  camera.SetCurrentState(GameCamera::kSlot3);
  Frame();
  EXPECT_PRED_FORMAT3(VectorNear, test::Vec(camera.StatePoint(GameCamera::kSlot3, GameCamera::kSlot3Position)),
                      lastFramesPoint, 1e-4f);
}

struct NewStateCase {
  const char* name;
  std::size_t slot;
};
void PrintTo(const NewStateCase& c, std::ostream* out) { *out << c.name; }

class CameraIntoOtherState : public CameraStateChange, public testing::WithParamInterface<NewStateCase> {};

// Into any state the camera does not drive (but slot 3) the HUD crosshair is shown at its own place
// and size, and the snapshots follow the game's camera root from there.
TEST_P(CameraIntoOtherState, ShowsTheCrosshairAgain) {
  Frame();
  camera.SetCurrentState(GetParam().slot);
  UnsettleHUDCrosshair();
  Frame();
  EXPECT_EQ(game.hud.Writes(), ShownAtItsOwnPlace());
  EXPECT_TRUE(camera.Slot3Rotations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, CameraIntoOtherState,
    testing::Values(NewStateCase{"FirstPerson", GameCamera::kFirstPersonSlot},
                    NewStateCase{"Slot1", GameCamera::kSlot1}, NewStateCase{"Slot2", GameCamera::kSlot2},
                    NewStateCase{"Slot4", GameCamera::kSlot4}, NewStateCase{"Slot5", GameCamera::kSlot5},
                    NewStateCase{"Transition", GameCamera::kTransitionSlot}, NewStateCase{"Slot7", GameCamera::kSlot7},
                    NewStateCase{"Slot8", GameCamera::kSlot8}, NewStateCase{"Slot11", GameCamera::kSlot11},
                    NewStateCase{"Slot12", GameCamera::kSlot12}),
    [](const testing::TestParamInfo<NewStateCase>& info) { return std::string(info.param.name); });

struct OverrideCase {
  const char* name;
  std::size_t slot;
  bool compatIC;
  bool compatIFPV;
  bool flag26Clear;
  bool sitting;
  GameState::CameraState state;
};
void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }

class CameraStateOverride : public CameraStateChange, public testing::WithParamInterface<OverrideCase> {};

// With compatIC another plugin's first-person view (the face node's flag 26 cleared) counts as first
// person while sitting, on horseback and in slot 12; compatIFPV keeps the horseback and slot 12 ones.
TEST_P(CameraStateOverride, AnotherPluginsFirstPersonViewCountsAsFirstPerson) {
  const OverrideCase& c = GetParam();
  Settings().compatIC = c.compatIC;
  Settings().compatIFPV = c.compatIFPV;
  AddFaceNode(c.flag26Clear ? 0u : 1u << 26);
  if (c.sitting) player.SetMovementBits(sim::Bits({14, 15}));
  camera.SetCurrentState(c.slot);
  EXPECT_EQ(controller.UpdateCameraState(PlayerObject(), PlayerCamera()), c.state);
  EXPECT_EQ(controller.currentState, c.state);
  EXPECT_EQ(controller.lastState, GameState::CameraState::Unknown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraStateOverride,
                         testing::Values(OverrideCase{"Sitting", GameCamera::kThirdPersonSlot, true, false, true, true,
                                                      GameState::CameraState::FirstPerson},
                                         OverrideCase{"SittingFlagSet", GameCamera::kThirdPersonSlot, true, false,
                                                      false, true, GameState::CameraState::Thirdperson},
                                         OverrideCase{"SittingWithoutCompatIC", GameCamera::kThirdPersonSlot, false,
                                                      false, true, true, GameState::CameraState::Thirdperson},
                                         OverrideCase{"StandingThirdPerson", GameCamera::kThirdPersonSlot, true, false,
                                                      true, false, GameState::CameraState::Thirdperson},
                                         OverrideCase{"Horseback", GameCamera::kHorsebackSlot, true, false, true, false,
                                                      GameState::CameraState::FirstPerson},
                                         OverrideCase{"HorsebackWithCompatIFPV", GameCamera::kHorsebackSlot, true, true,
                                                      true, false, GameState::CameraState::Horseback},
                                         OverrideCase{"HorsebackFlagSet", GameCamera::kHorsebackSlot, true, false,
                                                      false, false, GameState::CameraState::Horseback},
                                         OverrideCase{"Slot12", GameCamera::kSlot12, true, false, true, false,
                                                      GameState::CameraState::FirstPerson},
                                         OverrideCase{"Slot12WithoutCompatIC", GameCamera::kSlot12, false, false, true,
                                                      false, GameState::CameraState::Slot12}),
                         [](const testing::TestParamInfo<OverrideCase>& info) { return std::string(info.param.name); });

// Out of a state the camera knows nothing of, both snapshots start at the game's camera root.
TEST_F(CameraStateChange, OutOfAStateTheCameraDoesNotKnowTheSnapshotsStartAtTheCameraRoot) {
  Settings().enableInterp = true;
  Settings().separateLocalInterp = false;
  Frame();
  camera.SetCurrentState(GameCamera::kSlot1);
  Frame();
  camera.Root().SetWorldPosition(40.0f, 50.0f, 60.0f);  // where the game's state put its camera
  camera.SetCurrentState(GameCamera::kSlot2);
  Frame();
  EXPECT_EQ(controller.lastFrame.GetWorldPosition(), glm::vec3(40.0f, 50.0f, 60.0f));
  EXPECT_EQ(controller.currentFrame.GetWorldPosition(), glm::vec3(40.0f, 50.0f, 60.0f));
  camera.SetRootPresent(false);  // the next frame finds no camera object: nothing changes
  Frame();
  EXPECT_EQ(controller.currentState, GameState::CameraState::Slot2);
}

}  // namespace
