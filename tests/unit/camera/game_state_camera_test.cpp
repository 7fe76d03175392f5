// Which of the game's camera modes is active, and what the player is doing.
#include <gtest/gtest.h>

#include <string>

#include "camera/game_state.h"
#include "unit/game_fixture.h"

namespace {

using GameState::CameraState;
using GameState::PlayerAction;
using sim::GameCamera;
using test::GameTest;
using GameStateCamera = GameTest;

// Checks how the current camera slot, the player's movement and action words, the race and the
// face node turn into one CameraState and one PlayerAction. The tests arrange the simulated game
// through the fixture and then call the GameState functions, so the setup has to come first. Many
// rows are about precedence: they make several conditions true at once and expect the answer of
// the one that is tested first. The result of GetCameraState() is an argument of
// GetPlayerAction(); the action table supplies that argument by hand, and the last test passes it
// on from one to the other.
constexpr int kNoSlot = -1;

// One row: the current slot, or kNoSlot for a camera without a current state, whether a weapon is
// drawn, and the state expected. In the table a drawn weapon changes the answer for the
// third-person slot alone; on horseback and without a slot it makes no difference.
struct SlotCase {
  int slot;
  bool weaponDrawn;
  CameraState expected;
};

class GameStateCameraSlots : public GameTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(GameStateCameraSlots, TheCurrentSlotNamesTheState) {
  const SlotCase& c = GetParam();
  // kNoSlot is -1 and no index, so it must not reach SetCurrentState(); the camera then stays as
  // the fixture made it, with no state current.
  if (c.slot != kNoSlot) camera.SetCurrentState(c.slot);
  if (c.weaponDrawn) Draw();
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GameStateCameraSlots,
                         testing::Values(SlotCase{GameCamera::kFirstPersonSlot, false, CameraState::FirstPerson},
                                         SlotCase{GameCamera::kSlot1, false, CameraState::Slot1},
                                         SlotCase{GameCamera::kSlot2, false, CameraState::Slot2},
                                         SlotCase{GameCamera::kSlot3, false, CameraState::Slot3},
                                         SlotCase{GameCamera::kSlot4, false, CameraState::Slot4},
                                         SlotCase{GameCamera::kSlot5, false, CameraState::Slot5},
                                         SlotCase{GameCamera::kTransitionSlot, false, CameraState::Transition},
                                         SlotCase{GameCamera::kSlot7, false, CameraState::Slot7},
                                         SlotCase{GameCamera::kSlot8, false, CameraState::Slot8},
                                         SlotCase{GameCamera::kThirdPersonSlot, false, CameraState::Thirdperson},
                                         SlotCase{GameCamera::kThirdPersonSlot, true, CameraState::ThirdpersonCombat},
                                         SlotCase{GameCamera::kHorsebackSlot, false, CameraState::Horseback},
                                         SlotCase{GameCamera::kHorsebackSlot, true, CameraState::Horseback},
                                         SlotCase{GameCamera::kSlot11, false, CameraState::Slot11},
                                         SlotCase{GameCamera::kSlot12, false, CameraState::Slot12},
                                         SlotCase{kNoSlot, false, CameraState::Unknown},
                                         SlotCase{kNoSlot, true, CameraState::Unknown}),
                         [](const testing::TestParamInfo<SlotCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a name, so
                           // -1 cannot be printed as it is. The suffix keeps the two rows of one
                           // slot apart, since names must not repeat.
                           return (info.param.slot == kNoSlot ? std::string("NoSlot")
                                                              : "Slot" + std::to_string(info.param.slot)) +
                                  (info.param.weaponDrawn ? "Drawn" : "");
                         });

class GameStateSitStateHigh : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(GameStateSitStateHigh, WinsOverEverySlot) {
  if (GetParam() != kNoSlot) camera.SetCurrentState(GetParam());
  // Bits 14 to 17 are read as a number: bit 15 counts 2 and bit 16 counts 4, which makes 6, the
  // lowest sit state that counts as high. The answer is then first person whatever the slot, even
  // without one.
  player.SetMovementBits(sim::Bits({15, 16}));
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), CameraState::FirstPerson);
}

// Range leaves out its end, so the values run from -1, for no slot, to kStateCount - 1.
INSTANTIATE_TEST_SUITE_P(EverySlot, GameStateSitStateHigh,
                         testing::Range(kNoSlot, static_cast<int>(GameCamera::kStateCount)));

// A missing current state and an emptied slot match each other, so the answer is the emptied slot
// and not Unknown. Testing for a missing state first would change this.
TEST_F(GameStateCamera, WithNoCurrentStateAnEmptySlotIsCurrent) {
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), CameraState::Unknown);
  camera.EmptySlot(GameCamera::kSlot3);
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), CameraState::Slot3);
}

TEST_F(GameStateCamera, AStateThatIsNoSlotsIsUnknown) {
  // A zeroed block that is in none of the camera's slots: being current is not enough, the state
  // must also be found in a slot to get a name.
  alignas(16) std::uint8_t stranger[0x100] = {};
  camera.SetCurrentStateObject(stranger);
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), CameraState::Unknown);
  EXPECT_FALSE(GameState::IsThirdPerson(Player(), Camera()));
}

// One row: faceFlags counts only when faceNode is true, since the node is added with these flags
// or not at all.
struct FirstPersonViewCase {
  const char* name;
  int slot;
  bool compatIFPV;
  bool faceNode;
  std::uint32_t faceFlags;
  CameraState expected;
};

class GameStateFirstPersonView : public GameTest, public testing::WithParamInterface<FirstPersonViewCase> {};

// compatIFPV: the face node's bit 0 shows another plugin's first-person view inside a third-person mode.
TEST_P(GameStateFirstPersonView, TheFaceNodeTurnsThirdPersonAndHorsebackIntoFirstPerson) {
  const FirstPersonViewCase& c = GetParam();
  Settings().compatIFPV = c.compatIFPV;
  if (c.faceNode) AddFaceNode(c.faceFlags);
  camera.SetCurrentState(c.slot);
  EXPECT_EQ(GameState::GetCameraState(Player(), Camera()), c.expected);
  // The state alone could not show whether the node tree was searched in vain, so the searches are
  // counted.
  if (!c.compatIFPV) {
    EXPECT_EQ(root.Searches(), 0) << "with compatIFPV off the face node is not looked at";
  }
}

// Bit 0 decides, and bit 26 alone leaves third person as it is. Slot 12 turns into first person as
// well, while slot 1 is named before the face node has a say. The rows with the setting off still
// carry bit 0, to show that it is then ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateFirstPersonView,
    testing::Values(
        FirstPersonViewCase{"ThirdPersonBit0", GameCamera::kThirdPersonSlot, true, true, 1u, CameraState::FirstPerson},
        FirstPersonViewCase{"HorsebackBit0", GameCamera::kHorsebackSlot, true, true, 1u, CameraState::FirstPerson},
        FirstPersonViewCase{"ThirdPersonBit0Clear", GameCamera::kThirdPersonSlot, true, true, 1u << 26,
                            CameraState::Thirdperson},
        FirstPersonViewCase{"ThirdPersonNoFaceNode", GameCamera::kThirdPersonSlot, true, false, 0u,
                            CameraState::Thirdperson},
        FirstPersonViewCase{"HorsebackNoFaceNode", GameCamera::kHorsebackSlot, true, false, 0u, CameraState::Horseback},
        FirstPersonViewCase{"OffThirdPerson", GameCamera::kThirdPersonSlot, false, true, 1u, CameraState::Thirdperson},
        FirstPersonViewCase{"OffHorseback", GameCamera::kHorsebackSlot, false, true, 1u, CameraState::Horseback},
        FirstPersonViewCase{"SlotTwelveTurnsFirstPerson", GameCamera::kSlot12, true, true, 1u,
                            CameraState::FirstPerson},
        FirstPersonViewCase{"SlotOneComesFirst", GameCamera::kSlot1, true, true, 1u, CameraState::Slot1}),
    [](const testing::TestParamInfo<FirstPersonViewCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateCamera, FirstPersonThirdPersonAndHorsebackPredicatesFollowTheFaceNode) {
  Settings().compatIFPV = true;
  AddFaceNode(1u);
  camera.SetCurrentState(GameCamera::kThirdPersonSlot);
  EXPECT_TRUE(GameState::IsFirstPerson(Player(), Camera()));
  EXPECT_FALSE(GameState::IsThirdPerson(Player(), Camera()));
  // A drawn weapon would make this slot ThirdpersonCombat, but bit 0 of the face node still turns
  // it into first person, so the combat test must be false too.
  Draw();
  EXPECT_FALSE(GameState::IsThirdPersonCombat(Player(), Camera()));
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  EXPECT_FALSE(GameState::IsHorseback(Player(), Camera()));
}

// One row: which links of the chain from loaded data to root to face node exist, the node's flags,
// and the two answers. flag26Clear is not simply the opposite of bit 26: where the chain is broken
// it is false, since there is no node whose bit could be clear.
struct FaceNodeCase {
  const char* name;
  bool loaded, rootPresent, node;
  std::uint32_t flags;
  bool flag0Set, flag26Clear;
};

class GameStateFaceNode : public GameTest, public testing::WithParamInterface<FaceNodeCase> {};

TEST_P(GameStateFaceNode, BothTestsNeed3DRootAndNode) {
  const FaceNodeCase& c = GetParam();
  if (!c.loaded) player.SetLoadedData(nullptr);
  if (!c.rootPresent) loadedData.SetRoot(nullptr);
  // The node is added even when the loaded data or the root link is gone, so those rows test the
  // missing link and not a missing node.
  if (c.node) AddFaceNode(c.flags);
  sim::SceneObject otherNode;
  // Another named node below the root, so that a search which took any descendant would be caught,
  // above all in NoFaceNode.
  root.AddDescendant("NPC Head [Head]", otherNode);
  EXPECT_EQ(GameState::IsFaceNodeFlag0Set(Player(), Camera()), c.flag0Set);
  EXPECT_EQ(GameState::IsFaceNodeFlag26Clear(Player(), Camera()), c.flag26Clear);
}

INSTANTIATE_TEST_SUITE_P(Table, GameStateFaceNode,
                         testing::Values(FaceNodeCase{"No3D", false, true, true, 1u, false, false},
                                         FaceNodeCase{"NoRoot", true, false, true, 1u, false, false},
                                         FaceNodeCase{"NoFaceNode", true, true, false, 0u, false, false},
                                         FaceNodeCase{"NoFlags", true, true, true, 0u, false, true},
                                         FaceNodeCase{"Bit0", true, true, true, 1u, true, true},
                                         FaceNodeCase{"Bit26", true, true, true, 1u << 26, false, false},
                                         FaceNodeCase{"Bits0And26", true, true, true, 1u | (1u << 26), true, false}),
                         [](const testing::TestParamInfo<FaceNodeCase>& info) { return std::string(info.param.name); });

// One row: the state of player and camera, the two arguments handed to GetPlayerAction(), and the
// action expected. currentState need not agree with slot: SitStateHigh pairs the third-person slot
// with FirstPerson.
struct ActionCase {
  const char* name;
  int slot;
  std::uint32_t movement;
  std::uint32_t action;
  const char* race;
  CameraState currentState;
  bool thirdPersonActive;
  PlayerAction expected;
};

class GameStatePlayerAction : public GameTest, public testing::WithParamInterface<ActionCase> {};

// The order the rows bear out: race before horseback; slot 12 before a high sit state, then slot
// 5, then sitting; bow aim before sneaking, swimming, sprinting, walking and running, in that
// order; standing when nothing holds. Swapping two of these tests changes the answer wherever both
// hold.
TEST_P(GameStatePlayerAction, TheFirstTestThatHoldsDecides) {
  const ActionCase& c = GetParam();
  if (c.slot != kNoSlot) camera.SetCurrentState(c.slot);
  player.SetMovementBits(c.movement);
  player.SetActionBits(c.action);
  sim::Race race(c.race);
  // The player is given the race's address, so the race must live until GetPlayerAction() has
  // returned.
  player.SetRace(race.Address());
  EXPECT_EQ(GameState::GetPlayerAction(Player(), Camera(), c.currentState, c.thirdPersonActive), c.expected);
}

constexpr CameraState kThird = CameraState::Thirdperson;
constexpr CameraState kFirst = CameraState::FirstPerson;

// WalkingBeforeRunning sets bits 1, 3, 6 and 7: walking and running both need the pair 1 and 3,
// bit 6 is for walking and bit 7 for running, and walking is tested first. Slot12 sets bit 17, a
// sit state of 8 and so a high one, and is still Slot12. HorsebackSneakingIsStanding shows that
// the sneaking bit does not count in the horseback slot.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStatePlayerAction,
    testing::Values(ActionCase{"VampireLordOnHorseback", GameCamera::kHorsebackSlot, 0, 0, "Vampire Lord", kThird, true,
                               PlayerAction::VampireLord},
                    ActionCase{"WerewolfSneaking", GameCamera::kThirdPersonSlot, sim::Bits({9}), 0, "Werewolf", kThird,
                               true, PlayerAction::Werewolf},
                    ActionCase{"HorsebackNotThirdPerson", GameCamera::kHorsebackSlot, 0, 0, "Nord", kThird, false,
                               PlayerAction::HorsebackFirstPerson},
                    ActionCase{"HorsebackFlagged", GameCamera::kHorsebackSlot, sim::Bits({16}), sim::Bits({3, 12}),
                               "Nord", kThird, true, PlayerAction::HorsebackFlagged},
                    ActionCase{"HorsebackSneakingIsStanding", GameCamera::kHorsebackSlot, sim::Bits({9}), 0, "Nord",
                               kThird, true, PlayerAction::Standing},
                    ActionCase{"Slot12FirstPerson", GameCamera::kSlot12, 0, 0, "Nord", kFirst, true,
                               PlayerAction::Slot12FirstPerson},
                    ActionCase{"Slot12", GameCamera::kSlot12, sim::Bits({17}), 0, "Nord", kThird, true,
                               PlayerAction::Slot12},
                    ActionCase{"SitStateHigh", GameCamera::kThirdPersonSlot, sim::Bits({17}), 0, "Nord", kFirst, true,
                               PlayerAction::SitStateHigh},
                    ActionCase{"SitStateHighBeforeSlot5", GameCamera::kSlot5, sim::Bits({15, 16}), 0, "Nord", kThird,
                               true, PlayerAction::SitStateHigh},
                    ActionCase{"Slot5BeforeSitting", GameCamera::kSlot5, sim::Bits({14, 15}), 0, "Nord", kThird, true,
                               PlayerAction::CameraSlot5},
                    ActionCase{"SittingFirstPerson", GameCamera::kThirdPersonSlot, sim::Bits({14, 15}), 0, "Nord",
                               kFirst, true, PlayerAction::SittingFirstPerson},
                    ActionCase{"Sitting", GameCamera::kThirdPersonSlot, sim::Bits({14, 15}), 0, "Nord", kThird, true,
                               PlayerAction::Sitting},
                    ActionCase{"BowAimBeforeSneaking", GameCamera::kThirdPersonSlot, sim::Bits({9, 31}), 0, "Nord",
                               kThird, true, PlayerAction::BowAim},
                    ActionCase{"SneakingBeforeSwimming", GameCamera::kThirdPersonSlot, sim::Bits({9, 10}), 0, "Nord",
                               kThird, true, PlayerAction::Sneaking},
                    ActionCase{"Swimming", GameCamera::kThirdPersonSlot, sim::Bits({10, 0, 2, 8}), 0, "Nord", kThird,
                               true, PlayerAction::Swimming},
                    ActionCase{"SprintingBeforeWalking", GameCamera::kThirdPersonSlot, sim::Bits({0, 2, 6, 8}), 0,
                               "Nord", kThird, true, PlayerAction::Sprinting},
                    ActionCase{"WalkingBeforeRunning", GameCamera::kThirdPersonSlot, sim::Bits({1, 3, 6, 7}), 0, "Nord",
                               kThird, true, PlayerAction::Walking},
                    ActionCase{"Running", GameCamera::kThirdPersonSlot, sim::Bits({1, 3, 7}), 0, "Nord", kThird, true,
                               PlayerAction::Running},
                    ActionCase{"RunningBitAloneIsStanding", GameCamera::kThirdPersonSlot, sim::Bits({7}), 0, "Nord",
                               kThird, true, PlayerAction::Standing},
                    ActionCase{"Standing", kNoSlot, 0, 0, "Nord", CameraState::Unknown, false, PlayerAction::Standing}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(GameStateCamera, TheHorsebackActionTestsTheHorseSlotEvenWhenTheFaceNodeMakesItFirstPerson) {
  Settings().compatIFPV = true;
  AddFaceNode(1u);
  camera.SetCurrentState(GameCamera::kHorsebackSlot);
  const CameraState state = GameState::GetCameraState(Player(), Camera());
  EXPECT_EQ(state, CameraState::FirstPerson);
  // The slot has to be asked here and not the state: the state already says first person, and the
  // horse would be lost.
  EXPECT_EQ(GameState::GetPlayerAction(Player(), Camera(), state, false), PlayerAction::HorsebackFirstPerson);
}

}  // namespace
