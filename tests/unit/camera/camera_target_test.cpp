// What the camera follows: the actor under the player's control or the player, the point on it, and
// the counts the game's objects carry while the camera holds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_player_controls.h"
#include "sim/game_controls.h"
#include "unit/camera/camera_frame_fixture.h"

namespace {

using sim::GameCamera;

enum class Followed { Player, Creature };

// The arrangement is a function because the parameters exist before the fixture does. The test
// body runs it once the game, creature and camera have been built.
struct TargetCase {
  const char* name;
  std::function<void(sim::SimulatedGame& game, sim::Actor& creature, sim::GameCamera& camera)> arrange;
  Followed followed;
};
// Lets a failure show the case's name, as the function member has no readable printed form.
void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

// These handles are keys into the simulated reference table, which the fixture fills; a handle
// absent from it, such as 0x99, resolves to nothing.
constexpr std::uint32_t kCreatureHandle = 0x2A;
constexpr std::uint32_t kObjectHandle = 0x51;

class CameraTarget : public test::CameraFrameTest, public testing::WithParamInterface<TargetCase> {
 protected:
  CameraTarget() {
    // The object is raw bytes, so its count is set by hand to the one reference its owner would
    // hold. The test can then tell whether a lookup gave back what it took.
    sim::FieldAt<std::uint32_t>(object.bytes, sim::GameServices::kReferenceRefCount) = 1;
    game.services.references[kCreatureHandle] = creature.Address();
    game.services.references[kObjectHandle] = object.bytes;
  }

  sim::Actor creature;
  sim::ObjectBytes<0x100> object{};  // a reference that is no actor
};

TEST_P(CameraTarget, FollowsTheControlledActorUnlessThereIsNoneOrItIsTheMount) {
  GetParam().arrange(game, creature, camera);
  const bool creatureFollowed = GetParam().followed == Followed::Creature;
  {
    // The counted pointer holds its target until this block ends. Whichever actor is followed
    // stands at two references inside the block and the other stays at one; afterwards both must
    // be back at one.
    const Game::Counted<GameActor> target = controller.GetCameraTarget(PlayerCamera());
    EXPECT_EQ(static_cast<void*>(target.Get()), creatureFollowed ? creature.Address() : game.player.Address());
    EXPECT_EQ(creature.RefCount(), creatureFollowed ? 2u : 1u) << "counted while held";
    EXPECT_EQ(game.player.RefCount(), creatureFollowed ? 1u : 2u);
  }
  EXPECT_EQ(creature.RefCount(), 1u);
  EXPECT_EQ(game.player.RefCount(), 1u);
  // An object that was looked up and rejected for not being an actor must not keep an extra
  // reference either.
  EXPECT_EQ(sim::FieldAt<std::uint32_t>(object.bytes, sim::GameServices::kReferenceRefCount), 1u);
}

void Control(sim::SimulatedGame& game, std::vector<std::uint32_t> handles) {
  game.controls.SetControlledHandles(handles);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, CameraTarget,
    testing::Values(
        TargetCase{"NoControls",
                   [](sim::SimulatedGame&, sim::Actor&, GameCamera&) {
                     // Clears the game's pointer to its controls, so the lookup has to cope with
                     // there being none.
                     sim::FieldAt<void*>(sim::GameControls::SingletonVariable(), 0) = nullptr;
                   },
                   Followed::Player},
        TargetCase{"EmptyList", [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) { Control(game, {}); },
                   Followed::Player},
        TargetCase{"HandleZero",
                   [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) {
                     // The last entry decides. The creature before it is valid, yet a zero at the
                     // end gives the player rather than falling back to the earlier handle.
                     Control(game, {kCreatureHandle, 0});
                   },
                   Followed::Player},
        TargetCase{"HandleOfNothing", [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) { Control(game, {0x99}); },
                   Followed::Player},
        TargetCase{"HandleOfAnObject",
                   [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) { Control(game, {kObjectHandle}); },
                   Followed::Player},
        TargetCase{"ListWithoutEntries",
                   [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) {
                     Control(game, {});
                     // The count now claims three entries although an empty list was set, so a
                     // count above zero is not enough to read an entry.
                     game.controls.SetControlledHandleCount(3);
                   },
                   Followed::Player},
        TargetCase{"ControlledActorLast",
                   [](sim::SimulatedGame& game, sim::Actor&, GameCamera&) {
                     // The reverse of the zero case: the unusable handle comes first and is passed
                     // over, because the creature is last.
                     Control(game, {kObjectHandle, kCreatureHandle});
                   },
                   Followed::Creature},
        TargetCase{"ControlledMountWhileRiding",
                   [](sim::SimulatedGame& game, sim::Actor&, GameCamera& camera) {
                     Control(game, {kCreatureHandle});
                     // The creature is controlled just as in the case above; only the camera's
                     // horseback state turns the choice back to the player.
                     camera.SetCurrentState(GameCamera::kHorsebackSlot);
                   },
                   Followed::Player}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The two flags remove different things: without loadedData the actor has no 3D data at all, while
// without root the data is there but holds no node tree. The expected height is z.
struct PointCase {
  const char* name;
  std::vector<const char*> followBones;
  GameState::CameraState state;
  bool loadedData;
  bool root;
  float z;
};
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

class CameraWorldTarget : public test::CameraFrameTest, public testing::WithParamInterface<PointCase> {};

// The followed point stands on the actor, at the height of the first listed bone it has; on horseback
// at its spine; the actor's own height when it has no such bone or no 3D.
TEST_P(CameraWorldTarget, IsTheActorsPlaceAtTheHeightOfTheFollowedBone) {
  const PointCase& c = GetParam();
  // The bone list is global configuration, so it is emptied first to keep entries from an earlier
  // case from being found.
  Config::followBones.clear();
  for (const char* name : c.followBones) Config::followBones.emplace_back(name);
  controller.currentState = c.state;
  if (!c.root) loadedData.SetRoot(nullptr);
  if (!c.loadedData) player.SetLoadedData(nullptr);
  // The actor's own x and y are expected in every case; only the height depends on the bone. A
  // bone's sideways position must not leak in.
  EXPECT_EQ(controller.GetWorldTarget(Player(), PlayerCamera()), glm::vec3(100.0f, 200.0f, c.z));
}

// List order beats anything else: with neck, spine and head listed, the missing neck is skipped
// and the spine wins although the head exists too. On horseback the spine is used even though only
// the head is listed. Where no bone can be found, the height is the actor's own 50.
INSTANTIATE_TEST_SUITE_P(
    Bones, CameraWorldTarget,
    testing::Values(
        PointCase{
            "FirstListedBone", {"NPC Head [Head]"}, GameState::CameraState::Thirdperson, true, true, test::kHeadZ},
        PointCase{"FirstBoneTheActorHas",
                  {"NPC Neck [Neck]", "NPC Spine1 [Spn1]", "NPC Head [Head]"},
                  GameState::CameraState::ThirdpersonCombat,
                  true,
                  true,
                  test::kSpineZ},
        PointCase{"NoListedBone", {"NPC Neck [Neck]"}, GameState::CameraState::Thirdperson, true, true, 50.0f},
        PointCase{
            "SpineOnHorseback", {"NPC Head [Head]"}, GameState::CameraState::Horseback, true, true, test::kSpineZ},
        PointCase{"NoRoot", {"NPC Head [Head]"}, GameState::CameraState::Thirdperson, true, false, 50.0f},
        PointCase{"No3D", {"NPC Head [Head]"}, GameState::CameraState::Horseback, false, true, 50.0f}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

}  // namespace
