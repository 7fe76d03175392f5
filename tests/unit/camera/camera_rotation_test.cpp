// The camera's rotation and the game: taken from the game's state every frame, kept through a dialogue
// with compatACC and given back when it ends; and the aim the rotation gives.
#include <gtest/gtest.h>

#include <string>

#include "game/game_input_event.h"
#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

constexpr float kPi = 3.1415927f;

class CameraDialogue : public test::CameraFrameTest {
 protected:
  sim::Quaternion StateRotation() { return camera.StateRotation(GameCamera::kThirdPersonSlot); }
};

// The settings changed below each make one check meaningful, and the order of the frames is part
// of the test: two to settle, one during the dialogue, one that restores, and one back to normal.
TEST_F(CameraDialogue, WithCompatACCTheCameraStandsThroughTheDialogueAndGivesItsRotationBackAfter) {
  Settings().compatACC = true;
  Settings().enableOffsetInterpolation = true;
  // With a second of easing, the new side offset could not be reached in a single frame unless it
  // snapped.
  Settings().offsetInterpDurationSecs = 1.0f;
  Settings().standing.fovOffset = 15.0f;
  Frame();
  Frame();
  // Has to come before the dialogue opens, as this is the pitch the player must have again at the
  // end.
  game.player.SetPitch(0.25f);
  Dialogue(true);

  // The game's dialogue camera moves and turns; the player looks elsewhere.
  camera.SetLookRotation(GameCamera::kThirdPersonSlot, 0.5f, 2.0f);
  camera.CameraObject().Node().SetWorldPosition(1.0f, 2.0f, 3.0f);
  game.player.SetPitch(-0.3f);
  Settings().standing.sideOffset = -40.0f;
  // Counts the requests for the game's rotation. An unchanged count shows that a frame took none,
  // and an ordinary frame adds two.
  const std::size_t rotationCalls = camera.Operation14Count();
  Frame();
  EXPECT_EQ(CameraObjectPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(camera.Operation14Count(), rotationCalls);
  EXPECT_EQ(GameCamera::ExtraFieldOfView(), 0.0f) << "no field-of-view offset while it is open";

  Dialogue(false);
  Frame();
  EXPECT_EQ(camera.Operation14Count(), rotationCalls) << "the rotation goes to the game this frame";
  const sim::Quaternion q = StateRotation();
  const sim::Quaternion before = GameCamera::QuaternionOf(kPitch, kYaw);
  EXPECT_PRED_FORMAT3(VectorNear, glm::vec4(q.w, q.x, q.y, q.z), glm::vec4(before.w, before.x, before.y, before.z),
                      1e-6f);
  // The yaw is stored in several places, and all must hold the one from before the dialogue rather
  // than the 2.0 set during it.
  EXPECT_NEAR(camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateYaw7C), kYaw, 1e-6f);
  EXPECT_NEAR(camera.StateField<float>(GameCamera::kThirdPersonSlot, GameCamera::kStateYaw80), kYaw, 1e-6f);
  EXPECT_NEAR(sim::FieldAt<float>(camera.Singleton(), GameCamera::kYaw154), kYaw, 1e-6f);
  EXPECT_EQ(game.player.Pitch(), 0.25f);
  // The offsets snap to the new ones instead of easing.
  EXPECT_EQ(controller.offsetCurrent.x, -40.0f);
  const glm::vec3 offset = StandingOffset();
  EXPECT_PRED_FORMAT3(VectorNear, CameraObjectPosition(),
                      WorldTarget() + test::RotatedOffset(offset.x, offset.y, offset.z, kPitch, kYaw), 1e-3f);
  // If the flag stayed set, the next frame would restore the old rotation again.
  EXPECT_FALSE(controller.PendingEvents().dialogueJustClosed) << "taken by the frame";

  Frame();
  EXPECT_EQ(camera.Operation14Count(), rotationCalls + 2) << "taken from the game again";
  // The game still reports the look rotation set during the dialogue, so the restored yaw lasts
  // only until this frame.
  EXPECT_NEAR(controller.rotation.yaw, 2.0f, 1e-5f);
}

TEST_F(CameraDialogue, WithoutCompatACCADialogueChangesNothing) {
  Frame();
  game.player.SetPitch(0.25f);
  Dialogue(true);
  // The player's pitch is 0.25 by now, so a 0 here shows that opening the dialogue recorded
  // nothing.
  EXPECT_EQ(controller.PendingEvents().dialogueStartPitch, 0.0f);
  camera.SetLookRotation(GameCamera::kThirdPersonSlot, 0.5f, 2.0f);
  Frame();
  EXPECT_NEAR(controller.rotation.yaw, 2.0f, 1e-5f);
  Dialogue(false);
  game.player.SetPitch(-0.3f);
  Frame();
  // The pitch set after closing survives the frame, as there is no earlier one to put back.
  EXPECT_EQ(game.player.Pitch(), -0.3f);
  EXPECT_NEAR(controller.rotation.yaw, 2.0f, 1e-5f);
}

struct AimCase {
  const char* name;
  std::size_t slot;
  bool flagDC;
  float yawFromHeading;  // the camera's yaw less the actor's heading
  float aimFromHeading;  // the aim's yaw less the actor's heading
};
// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const AimCase& c, std::ostream* out) { *out << c.name; }

class CameraAimRotation : public test::CameraFrameTest, public testing::WithParamInterface<AimCase> {};

// On horseback the aim stays in the half-plane in front of the actor: within a quarter turn either
// side of its heading (the results are the heading plus whole turns).
TEST_P(CameraAimRotation, FollowsTheCameraWithinWhatTheActorFaces) {
  const AimCase& c = GetParam();
  constexpr float kHeading = 0.5f;
  player.SetRotation(0.0f, 0.0f, kHeading);
  camera.SetCurrentState(c.slot);
  // The flag is always written to the third-person state, even when horseback is current; the row
  // with both shows that horseback takes precedence.
  camera.StateField<std::uint8_t>(GameCamera::kThirdPersonSlot, GameCamera::kStateFlagDC) = c.flagDC ? 1 : 0;
  controller.rotation.SetEuler(0.1f, kHeading + c.yawFromHeading);
  const glm::vec2 aim = controller.GetAimRotation(Player(), PlayerCamera());
  EXPECT_EQ(aim.x, 0.1f);
  // Whole turns are not folded away. With heading 0.5 and the camera 2.0 to the right, the limit
  // of a quarter turn applies and the aim is 0.5 + 2.5 pi, about 8.354.
  EXPECT_NEAR(aim.y, kHeading + c.aimFromHeading, 1e-5f);
}

// Exactly opposite the heading, the aim goes to the left limit, 1.5 pi. With the third-person flag
// set, the aim is the actor's heading and the camera's yaw plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraAimRotation,
    testing::Values(AimCase{"HorsebackAlongTheHeading", GameCamera::kHorsebackSlot, false, 0.0f, 2.0f * kPi},
                    AimCase{"HorsebackOppositeTheHeading", GameCamera::kHorsebackSlot, false, kPi, 1.5f * kPi},
                    AimCase{"HorsebackWithinAQuarterTurn", GameCamera::kHorsebackSlot, false, 1.0f, 2.0f * kPi + 1.0f},
                    AimCase{"HorsebackBeyondAQuarterTurnRight", GameCamera::kHorsebackSlot, false, 2.0f, 2.5f * kPi},
                    AimCase{"HorsebackBeyondAQuarterTurnLeft", GameCamera::kHorsebackSlot, false, -2.0f, 1.5f * kPi},
                    AimCase{"ThirdPersonStateFlagged", GameCamera::kThirdPersonSlot, true, 1.3f, 0.0f},
                    AimCase{"HorsebackOverTheFlag", GameCamera::kHorsebackSlot, true, 1.0f, 2.0f * kPi + 1.0f},
                    AimCase{"ThirdPerson", GameCamera::kThirdPersonSlot, false, 1.3f, 1.3f}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam must not be called here.
TEST_F(CameraAimRotation, WithoutAThirdPersonStateTheAimIsTheCamerasRotation) {
  camera.EmptySlot(GameCamera::kThirdPersonSlot);
  camera.SetCurrentState(GameCamera::kSlot1);
  controller.rotation.SetEuler(0.1f, 1.3f);
  EXPECT_EQ(controller.GetAimRotation(Player(), PlayerCamera()), glm::vec2(0.1f, 1.3f));
}

}  // namespace
