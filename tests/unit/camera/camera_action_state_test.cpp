/*
 * Tests how the controller works out the player's action from the player, the game camera and its
 * own fields, and how it remembers the previous one. Each UpdateActionState call returns the
 * action and leaves it in currentActionState, moving the old one to lastActionState only on a
 * change.
 */
#include <gtest/gtest.h>

#include "unit/game_fixture.h"

namespace {

using GameState::CameraState;
using GameState::PlayerAction;
using CameraActionState = test::CameraTest;

TEST_F(CameraActionState, AChangeKeepsTheActionBeforeIt) {
  EXPECT_EQ(controller.currentActionState, PlayerAction::Slot12);
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::Standing);
  EXPECT_EQ(controller.lastActionState, PlayerAction::Slot12);
  player.SetMovementBits(sim::Bits({0, 2, 6}));
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::Walking);
  EXPECT_EQ(controller.currentActionState, PlayerAction::Walking);
  EXPECT_EQ(controller.lastActionState, PlayerAction::Standing);
  controller.UpdateActionState(Player(), Camera());
  EXPECT_EQ(controller.lastActionState, PlayerAction::Standing) << "no change, nothing recorded";
}

TEST_F(CameraActionState, ReadsTheControllersCameraStateAndThirdPersonFlag) {
  camera.SetCurrentState(sim::GameCamera::kSlot12);
  controller.currentState = CameraState::FirstPerson;
  // The game camera stays in the same slot for both checks; only the controller's own state
  // decides between the two actions.
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::Slot12FirstPerson);
  controller.currentState = CameraState::Slot12;
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::Slot12);

  camera.SetCurrentState(sim::GameCamera::kHorsebackSlot);
  // On horseback the flag alone changes the answer, with the camera slot and the controller's
  // state left as they were.
  controller.thirdPersonActive = false;
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::HorsebackFirstPerson);
  controller.thirdPersonActive = true;
  EXPECT_EQ(controller.UpdateActionState(Player(), Camera()), PlayerAction::Standing);
}

}  // namespace
