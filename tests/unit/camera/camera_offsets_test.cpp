// The offset group, the offsets and the interpolation switch for the player's situation, and the
// zoom distance.
#include <gtest/gtest.h>

#include <string>

#include "camera/tavrune_camera.h"
#include "unit/game_fixture.h"

namespace {

using Config::OffsetGroup;
using GameState::CameraState;
using GameState::PlayerAction;

// Each offset of a group told apart: side 1 to 5, up 11 to 15, zoom 21 to 25, field of view 31 to
// 35, in the order sheathed, ranged, magic, melee, horse; plus `base`.
void Number(OffsetGroup& group, float base) {
  // The address lists all run side, up, zoom, field of view, because the loop below uses the
  // position in the list as the component number. Swapping two entries would number the wrong
  // offsets without any error here.
  float* sheathed[] = {&group.sideOffset, &group.upOffset, &group.zoomOffset, &group.fovOffset};
  float* ranged[] = {&group.combatRangedSideOffset, &group.combatRangedUpOffset, &group.combatRangedZoomOffset,
                     &group.combatRangedFOVOffset};
  float* magic[] = {&group.combatMagicSideOffset, &group.combatMagicUpOffset, &group.combatMagicZoomOffset,
                    &group.combatMagicFOVOffset};
  float* melee[] = {&group.combatMeleeSideOffset, &group.combatMeleeUpOffset, &group.combatMeleeZoomOffset,
                    &group.combatMeleeFOVOffset};
  float* horse[] = {&group.horseSideOffset, &group.horseUpOffset, &group.horseZoomOffset, &group.horseFOVOffset};
  // Each component moves the numbers up by ten and each situation adds its own unit. With a base
  // of 300, the melee zoom offset is component 2, so it becomes 300 + 20 + 4 = 324.
  for (int component = 0; component < 4; ++component) {
    const float tens = base + 10.0f * static_cast<float>(component);
    *sheathed[component] = tens + 1;
    *ranged[component] = tens + 2;
    *magic[component] = tens + 3;
    *melee[component] = tens + 4;
    *horse[component] = tens + 5;
  }
}

// The situations that select one set of offsets within a group. Zero is the case where no group
// applies and all four offsets are expected to be 0.
enum class Situation { Sheathed, Ranged, Magic, Melee, Horse, Zero };

// What the player holds ready: a bow or a sword in the first hand, or a spell with the hands empty.
enum class Held { Bow, Sword, Spell };

// The four offsets (side, up, zoom, field of view) of one situation of a numbered group.
struct Offsets {
  // The order matters: the brace initialisers in this file fill these fields by position, with no
  // names to catch a swap.
  float side, up, zoom, fov;
};

// Rebuilds by arithmetic what Number stored, so the two must change together. Expected(700,
// Situation::Melee) takes unit 4 and gives 704, 714, 724 and 734.
Offsets Expected(float base, Situation situation) {
  // The base is ignored here, which is why the table rows for this situation simply pass 0.
  if (situation == Situation::Zero) return {0, 0, 0, 0};
  const float unit = situation == Situation::Sheathed ? 1.0f
                     : situation == Situation::Ranged ? 2.0f
                     : situation == Situation::Magic  ? 3.0f
                     : situation == Situation::Melee  ? 4.0f
                                                      : 5.0f;
  return {base + unit, base + 10 + unit, base + 20 + unit, base + 30 + unit};
}

// The camera state and action of a frame, with what the player does and holds.
struct Scene {
  CameraState state;
  PlayerAction action;
  // The raw movement bits, built with sim::Bits from bit positions. They are set separately from
  // the action, so a row must give bits that agree with its action wherever the controller reads
  // both.
  std::uint32_t movement;
  bool drawn;
  Held held;
};

// Gives every offset of every group a number of its own before a test runs, so a wrong result
// shows at once which group and which set was read. The tests put the controller into a situation
// by hand and query it without running a frame.
class CameraOffsets : public test::CameraTest {
 protected:
  CameraOffsets() {
    // The position in this list fixes the base: the first group gets 100, the second 200 and so
    // on. The constants further down repeat these bases, so inserting or reordering a group means
    // changing them too. The dragon group takes 1000 and has no constant, as no test expects it.
    OffsetGroup* groups[] = {&Settings().standing,  &Settings().walking,     &Settings().running,
                             &Settings().sprinting, &Settings().sneaking,    &Settings().swimming,
                             &Settings().bowAim,    &Settings().sitting,     &Settings().horseback,
                             &Settings().dragon,    &Settings().vampireLord, &Settings().werewolf};
    // The count has to match the list above. The groups lie 100 apart while the offsets within one
    // reach only base + 35, so no number occurs twice. All of them are small whole numbers that a
    // float holds exactly, which lets the tests compare with EXPECT_EQ.
    for (int i = 0; i < 12; ++i) Number(*groups[i], 100.0f * static_cast<float>(i + 1));
  }
  // Sets the three controller fields directly, as no frame is run to derive them. The group comes
  // from the action alone; a test can therefore see where the camera state overrules it, as it
  // does on horseback.
  void Situate(CameraState state, PlayerAction action) {
    controller.currentState = state;
    controller.currentActionState = action;
    controller.offsetGroup = controller.GetOffsetGroup(action);
  }
  // Sets hand, spell and drawn state together, clearing what does not apply, so nothing is left
  // over from an earlier call. A spell needs the hand emptied, and a weapon needs the spell
  // removed.
  void Ready(Held held, bool drawn) {
    Hold(held == Held::Bow ? bow.Address() : held == Held::Sword ? sword.Address() : nullptr);
    player.SetSpell(0, held == Held::Spell ? spell.Address() : nullptr);
    player.SetActionBits(drawn ? sim::Bits({test::kWeaponDrawnBit}) : 0);
  }
  // Puts a whole scene in place. It can be called again within a test, since it writes each part
  // of the scene anew.
  void Play(const Scene& scene) {
    Ready(scene.held, scene.drawn);
    player.SetMovementBits(scene.movement);
    Situate(scene.state, scene.action);
  }
  // Asks the controller for the offsets it would use now, from its current state, action and
  // group. Unlike the selectors, these getters are not handed a group.
  Offsets Current() {
    return {controller.GetCurrentSideOffset(Player(), Camera()), controller.GetCurrentUpOffset(Player()),
            controller.GetCurrentZoomOffset(Player()), controller.GetCurrentFOVOffset(Player())};
  }

  // The player is given the addresses of these objects, so they live in the fixture and last as
  // long as the test rather than ending with a helper function.
  sim::Weapon bow{7}, sword{1};
  sim::Spell spell{0, 1, 1};
};

// Group bases as numbered above.
constexpr float kStanding = 100, kWalking = 200, kRunning = 300, kSprinting = 400, kSneaking = 500, kSwimming = 600,
                kBowAim = 700, kSitting = 800, kHorseback = 900, kVampireLord = 1100, kWerewolf = 1200;

// Goes through the action values 0 to 17 by number, so that 11 is covered as well. A group is
// returned even for actions whose offsets are expected to be zero: 11 gets the standing group
// here, but the table below expects no offsets for it.
TEST_F(CameraOffsets, EachActionHasItsGroupAndTheDragonGroupIsNeverChosen) {
  const struct {
    int action;
    // Compared by address, so the right group itself is required and not one with equal contents.
    const OffsetGroup* group;
  } cases[] = {{0, &Settings().standing},     {1, &Settings().walking},   {2, &Settings().running},
               {3, &Settings().sprinting},    {4, &Settings().sneaking},  {5, &Settings().swimming},
               {6, &Settings().standing},     {7, &Settings().sitting},   {8, &Settings().standing},
               {9, &Settings().sitting},      {10, &Settings().bowAim},   {11, &Settings().standing},
               {12, &Settings().standing},    {13, &Settings().standing}, {14, &Settings().standing},
               {15, &Settings().vampireLord}, {16, &Settings().werewolf}, {17, &Settings().standing}};
  for (const auto& c : cases) {
    EXPECT_EQ(controller.GetOffsetGroup(static_cast<PlayerAction>(c.action)), c.group) << "action " << c.action;
  }
}

// The selectors are handed the group, so only the player's equipment decides the set. The steps
// build on one another: what is held or drawn stays so until a later step changes it.
TEST_F(CameraOffsets, TheSelectorsFollowTheWeaponInHand) {
  const OffsetGroup& group = Settings().running;
  // Captures by reference and queries on each call, so every use sees the equipment of that
  // moment.
  const auto select = [&] {
    return Offsets{controller.SelectSideOffset(Player(), group), controller.SelectUpOffset(Player(), group),
                   controller.SelectZoomOffset(Player(), group), controller.SelectFOVOffset(Player(), group)};
  };
  const auto expectOffsets = [](const Offsets& actual, const Offsets& expected, const char* what) {
    EXPECT_EQ(actual.side, expected.side) << what;
    EXPECT_EQ(actual.up, expected.up) << what;
    EXPECT_EQ(actual.zoom, expected.zoom) << what;
    EXPECT_EQ(actual.fov, expected.fov) << what;
  };
  Hold(bow.Address());
  // A held bow that is not drawn still counts as sheathed: 301, 311, 321 and 331.
  expectOffsets(select(), Expected(kRunning, Situation::Sheathed), "sheathed bow");
  // The weapon stays drawn for the steps below, so the sword there needs no second call to count
  // as melee.
  Draw();
  expectOffsets(select(), Expected(kRunning, Situation::Ranged), "drawn bow");
  Hold(sword.Address());
  expectOffsets(select(), Expected(kRunning, Situation::Melee), "drawn sword");
  // The second argument fills the other hand. A bow there wins over the sword in the first, so the
  // side offset is 302 and not 304.
  Hold(sword.Address(), bow.Address());
  expectOffsets(select(), Expected(kRunning, Situation::Ranged), "sword and bow: ranged first");
  // Empties the hand filled just before; with the sword or bow still held the step would not show
  // the spell by itself.
  Ready(Held::Spell, true);
  expectOffsets(select(), Expected(kRunning, Situation::Magic), "spell");
}

// One row of the table: a scene and the group base and situation whose numbers it must produce.
// The offsets are worked out by Expected rather than written in the row.
struct CurrentCase {
  const char* name;
  Scene scene;
  float base;
  Situation situation;
};

class CameraCurrentOffsets : public CameraOffsets, public testing::WithParamInterface<CurrentCase> {};

TEST_P(CameraCurrentOffsets, TheCameraStateAndActionChooseTheGroupAndItsSituation) {
  const CurrentCase& c = GetParam();
  // Only the side offset changes sign with the shoulder. Walking with a drawn bow gives 202 and
  // then -202, while the up offset stays 212. In the zero rows the product may be negative zero,
  // which still compares equal to 0.
  for (const std::int32_t side : {1, -1}) {
    controller.events.shoulderSide = side;
    Play(c.scene);
    const Offsets expected = Expected(c.base, c.situation);
    const Offsets actual = Current();
    EXPECT_EQ(actual.side, expected.side * static_cast<float>(side)) << "shoulder " << side;
    EXPECT_EQ(actual.up, expected.up);
    EXPECT_EQ(actual.zoom, expected.zoom);
    EXPECT_EQ(actual.fov, expected.fov);
  }
}

// The same bits serve on foot and on horseback. On foot the bow-aim group then gives its plain
// set, and on horseback its horse set.
constexpr std::uint32_t kAiming = sim::Bits({31});
// Bit 9 added to the aiming bit is what turns the bow-aim group from its plain set to its melee
// set, although a bow is held.
constexpr std::uint32_t kSneakAiming = sim::Bits({9, 31});
constexpr CameraState kThird = CameraState::Thirdperson;
constexpr CameraState kCombat = CameraState::ThirdpersonCombat;
constexpr CameraState kHorse = CameraState::Horseback;

// The rows that differ from the plain rule matter most. Swimming and sitting keep the plain set
// even with a weapon drawn. In the horseback state the horseback group is used whatever group the
// action has, except that aiming a bow takes the bow-aim group with its horse set.
// HorsebackFirstPerson gives offsets in that state but zeros outside it.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraCurrentOffsets,
    testing::Values(
        CurrentCase{"WalkingWithABowDrawnNotAimed",
                    {kCombat, PlayerAction::Walking, sim::Bits({1, 3, 6}), true, Held::Bow},
                    kWalking,
                    Situation::Ranged},
        CurrentCase{"StandingSheathed",
                    {kThird, PlayerAction::Standing, 0, false, Held::Sword},
                    kStanding,
                    Situation::Sheathed},
        CurrentCase{"SprintingWithASword",
                    {kCombat, PlayerAction::Sprinting, 0, true, Held::Sword},
                    kSprinting,
                    Situation::Melee},
        CurrentCase{"SneakingWithASword",
                    {kCombat, PlayerAction::Sneaking, sim::Bits({9}), true, Held::Sword},
                    kSneaking,
                    Situation::Melee},
        CurrentCase{"VampireLordDrawn",
                    {kCombat, PlayerAction::VampireLord, 0, true, Held::Sword},
                    kVampireLord,
                    Situation::Melee},
        CurrentCase{"WerewolfSheathed",
                    {kThird, PlayerAction::Werewolf, 0, false, Held::Sword},
                    kWerewolf,
                    Situation::Sheathed},
        CurrentCase{"BowAimSneaking",
                    {kCombat, PlayerAction::BowAim, kSneakAiming, true, Held::Bow},
                    kBowAim,
                    Situation::Melee},
        CurrentCase{
            "BowAimStanding", {kCombat, PlayerAction::BowAim, kAiming, true, Held::Bow}, kBowAim, Situation::Sheathed},
        CurrentCase{"SwimmingDrawnTakesThePlainSet",
                    {kCombat, PlayerAction::Swimming, 0, true, Held::Sword},
                    kSwimming,
                    Situation::Sheathed},
        CurrentCase{
            "SittingDrawn", {kCombat, PlayerAction::Sitting, 0, true, Held::Bow}, kSitting, Situation::Sheathed},
        CurrentCase{
            "SitStateHigh", {kThird, PlayerAction::SitStateHigh, 0, false, Held::Sword}, kSitting, Situation::Sheathed},
        CurrentCase{"HorsebackFlaggedOutsideHorseback",
                    {kThird, PlayerAction::HorsebackFlagged, 0, true, Held::Sword},
                    kStanding,
                    Situation::Sheathed},
        CurrentCase{"HorsebackAimingABow",
                    {kHorse, PlayerAction::Standing, kAiming, true, Held::Bow},
                    kBowAim,
                    Situation::Horse},
        CurrentCase{"HorsebackWithASword",
                    {kHorse, PlayerAction::HorsebackFlagged, 0, true, Held::Sword},
                    kHorseback,
                    Situation::Melee},
        CurrentCase{"HorsebackSheathed",
                    {kHorse, PlayerAction::HorsebackFirstPerson, 0, false, Held::Sword},
                    kHorseback,
                    Situation::Sheathed},
        CurrentCase{"HorsebackBowNotAimed",
                    {kHorse, PlayerAction::Standing, 0, true, Held::Bow},
                    kHorseback,
                    Situation::Ranged},
        CurrentCase{
            "RunningWithASpell", {kCombat, PlayerAction::Running, 0, true, Held::Spell}, kRunning, Situation::Magic},
        CurrentCase{"HorsebackWithASpell",
                    {kHorse, PlayerAction::Standing, 0, true, Held::Spell},
                    kHorseback,
                    Situation::Magic},
        CurrentCase{"CameraSlot5", {kThird, PlayerAction::CameraSlot5, 0, true, Held::Sword}, 0, Situation::Zero},
        CurrentCase{"SittingFirstPerson",
                    {kThird, PlayerAction::SittingFirstPerson, 0, false, Held::Sword},
                    0,
                    Situation::Zero},
        CurrentCase{"HorsebackFirstPersonOutsideHorseback",
                    {kThird, PlayerAction::HorsebackFirstPerson, 0, false, Held::Sword},
                    0,
                    Situation::Zero},
        CurrentCase{
            "Slot12FirstPerson", {kCombat, PlayerAction::Slot12FirstPerson, 0, true, Held::Bow}, 0, Situation::Zero},
        CurrentCase{"Slot12", {CameraState::Slot12, PlayerAction::Slot12, 0, false, Held::Sword}, 0, Situation::Zero},
        CurrentCase{
            "NeverProducedEleven", {kThird, static_cast<PlayerAction>(11), 0, false, Held::Sword}, 0, Situation::Zero}),
    [](const testing::TestParamInfo<CurrentCase>& info) { return std::string(info.param.name); });

TEST_F(CameraOffsets, TheGameZoomIsTheStatesZoomAboveTheGamesMinimum) {
  // The configuration is shared and not part of the fixture, so each zoom test sets the minimum it
  // counts on. A negative minimum raises the result: 1.5 - (-0.2) = 1.7.
  Config::gameConfig.fMinCurrentZoom = -0.2f;
  camera.SetStateZoom(sim::GameCamera::kThirdPersonSlot, 1.5f);
  EXPECT_FLOAT_EQ(controller.GetGameZoom(Camera(), sim::GameCamera::kThirdPersonSlot), 1.7f);
  // Without a state object the result is plainly 0. Subtracting the minimum from a zoom of 0 would
  // give 0.2 instead.
  camera.EmptySlot(sim::GameCamera::kThirdPersonSlot);
  EXPECT_EQ(controller.GetGameZoom(Camera(), sim::GameCamera::kThirdPersonSlot), 0.0f);
}

TEST_F(CameraOffsets, OnlyTheThirdPersonHorsebackAndTwoOtherStatesHaveAZoom) {
  Config::gameConfig.fMinCurrentZoom = 0.0f;
  // Each slot's zoom equals its index, so the result tells which slot was read: both third-person
  // states must give 9. The slots that are to be ignored get a value too.
  for (std::size_t slot = 0; slot < sim::GameCamera::kStateCount; ++slot)
    camera.SetStateZoom(slot, static_cast<float>(slot));
  const struct {
    CameraState state;
    float zoom;
  } cases[] = {{CameraState::Thirdperson, 9}, {CameraState::ThirdpersonCombat, 9},
               {CameraState::Horseback, 10},  {CameraState::Slot11, 11},
               {CameraState::Slot12, 12},     {CameraState::FirstPerson, 0},
               {CameraState::Transition, 0},  {CameraState::Slot1, 0},
               {CameraState::Slot5, 0},       {CameraState::Unknown, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(controller.GetZoomForState(Camera(), c.state), c.zoom) << static_cast<int>(c.state);
  }
}

TEST_F(CameraOffsets, TheZoomDistanceIsBehindTheFollowedPoint) {
  // With a minimum of 0 the game zoom is the state's zoom itself, which keeps the sums below
  // simple.
  Config::gameConfig.fMinCurrentZoom = 0.0f;
  Settings().minCameraFollowDistance = 64.0f;
  Settings().zoomMul = 500.0f;
  camera.SetStateZoom(sim::GameCamera::kThirdPersonSlot, 0.5f);
  controller.currentState = CameraState::Thirdperson;
  // The distance is negative because it lies behind the point: 64 + 0.5 * 500 makes -314. These
  // values are exact in a float, so no tolerance is needed.
  EXPECT_EQ(controller.GetZoomDistance(Camera()), -(64.0f + 0.5f * 500.0f));
  // The third-person slot still holds its zoom of 0.5, but this state has none, so only the
  // minimum follow distance remains.
  controller.currentState = CameraState::Slot7;
  EXPECT_EQ(controller.GetZoomDistance(Camera()), -64.0f);
}

TEST_F(CameraOffsets, TheCameraOffsetAddsTheZoomOffsetToTheDistance) {
  Config::gameConfig.fMinCurrentZoom = 0.0f;
  Settings().minCameraFollowDistance = 64.0f;
  camera.SetStateZoom(sim::GameCamera::kThirdPersonSlot, 0.5f);
  // Nothing is readied here, so the test relies on the fixture's player starting with no weapon
  // drawn, which gives the plain set.
  Situate(kThird, PlayerAction::Walking);
  controller.events.shoulderSide = -1;
  // With 500 the y component is -314 + 221 = -93. With 0 the game's zoom drops out and it is -64 +
  // 221 = 157, so the zoom offset must be added outside the multiplication.
  for (const float zoomMul : {500.0f, 0.0f}) {
    Settings().zoomMul = zoomMul;
    const glm::vec4 offset = controller.GetCurrentCameraOffset(Player(), Camera());
    const Offsets expected = Expected(kWalking, Situation::Sheathed);
    // The vector holds side, distance, up and field of view in that order, here -201, the y worked
    // out above, 211 and 231. The left shoulder turns only the first of them.
    EXPECT_EQ(offset, glm::vec4(-expected.side, -(64.0f + 0.5f * zoomMul) + expected.zoom, expected.up, expected.fov))
        << "zoomMul " << zoomMul;
  }
}

struct InterpCase {
  const char* name;
  Scene scene;
  // Pointers to members, because the table is built before any fixture and its settings exist. The
  // test applies them to Settings() when it runs.
  OffsetGroup Config::UserConfig::*group;
  bool OffsetGroup::*deciding;
};

class CameraInterpolationSwitch : public CameraOffsets, public testing::WithParamInterface<InterpCase> {
 protected:
  void SetEverySwitch(bool on) {
    // Only the groups named in the table are listed, so a new row for another group needs that
    // group added. A switch outside the list keeps one value through both passes and could not
    // produce both expected results.
    for (OffsetGroup* group : {&Settings().standing, &Settings().walking, &Settings().sprinting, &Settings().bowAim,
                               &Settings().horseback}) {
      group->interp = group->interpRangedCombat = group->interpMagicCombat = group->interpMeleeCombat =
          group->interpHorseback = on;
    }
  }
};

// Only the deciding switch differs from all others, both ways round.
TEST_P(CameraInterpolationSwitch, OneSwitchDecides) {
  const InterpCase& c = GetParam();
  Play(c.scene);
  for (const bool deciding : {true, false}) {
    // The order matters: all switches are set to the opposite first and the deciding one is then
    // set apart. The other way round it would be overwritten, and nothing would tell it from the
    // rest.
    SetEverySwitch(!deciding);
    Settings().*c.group.*c.deciding = deciding;
    EXPECT_EQ(controller.IsInterpolationEnabled(Player()), deciding);
  }
}

// The switch does not always follow the set of the offsets. Aiming a bow while standing takes the
// plain offsets but the ranged switch, while sneaking takes melee for both. Riding sheathed uses
// the horseback group's plain switch; interpHorseback decides only while aiming, and then the
// bow-aim group's.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraInterpolationSwitch,
    testing::Values(InterpCase{"Sheathed",
                               {kThird, PlayerAction::Walking, sim::Bits({1, 3, 6}), false, Held::Sword},
                               &Config::UserConfig::walking,
                               &OffsetGroup::interp},
                    InterpCase{"Ranged",
                               {kCombat, PlayerAction::Walking, sim::Bits({1, 3, 6}), true, Held::Bow},
                               &Config::UserConfig::walking,
                               &OffsetGroup::interpRangedCombat},
                    InterpCase{"Magic",
                               {kCombat, PlayerAction::Sprinting, 0, true, Held::Spell},
                               &Config::UserConfig::sprinting,
                               &OffsetGroup::interpMagicCombat},
                    InterpCase{"Melee",
                               {kCombat, PlayerAction::Standing, 0, true, Held::Sword},
                               &Config::UserConfig::standing,
                               &OffsetGroup::interpMeleeCombat},
                    InterpCase{"SneakingBowAim",
                               {kCombat, PlayerAction::BowAim, kSneakAiming, true, Held::Bow},
                               &Config::UserConfig::bowAim,
                               &OffsetGroup::interpMeleeCombat},
                    InterpCase{"BowAim",
                               {kCombat, PlayerAction::BowAim, kAiming, true, Held::Bow},
                               &Config::UserConfig::bowAim,
                               &OffsetGroup::interpRangedCombat},
                    InterpCase{"HorsebackBowAim",
                               {kHorse, PlayerAction::Standing, kAiming, true, Held::Bow},
                               &Config::UserConfig::bowAim,
                               &OffsetGroup::interpHorseback},
                    InterpCase{"HorsebackSheathed",
                               {kHorse, PlayerAction::Standing, 0, false, Held::Sword},
                               &Config::UserConfig::horseback,
                               &OffsetGroup::interp},
                    InterpCase{"HorsebackSword",
                               {kHorse, PlayerAction::Standing, 0, true, Held::Sword},
                               &Config::UserConfig::horseback,
                               &OffsetGroup::interpMeleeCombat}),
    [](const testing::TestParamInfo<InterpCase>& info) { return std::string(info.param.name); });

}  // namespace
