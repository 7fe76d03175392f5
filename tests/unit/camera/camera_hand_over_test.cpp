// Leaving horseback through the game's transition state: the camera takes the game's update of that
// frame over and hands the horse state's placement to the third-person state at once.
#include <gtest/gtest.h>

#include <string>

#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

constexpr std::size_t kHorse = GameCamera::kHorsebackSlot;
constexpr std::size_t kThirdPerson = GameCamera::kThirdPersonSlot;

// Every float the hand-over copies, told apart by its offset in the horse state.
constexpr std::size_t kCopiedFloats[] = {
    GameCamera::kStateOffsetCopy, GameCamera::kStateOffsetCopy + 4, GameCamera::kStateOffsetCopy + 8,
    GameCamera::kStatePosition,   GameCamera::kStatePosition + 4,   GameCamera::kStatePosition + 8,
    GameCamera::kStateValue84,    GameCamera::kStateZoom,           GameCamera::kStateValue78,
    GameCamera::kStateOffset,     GameCamera::kStateOffset + 4,     GameCamera::kStateOffset + 8,
};

// Sets the scene for a complete hand-over: the transition state is current, leads from horse to
// third person, and the third-person state has both scene nodes. Every value a hand-over writes
// starts out different from what it should become, so a test can tell a copy from an untouched
// field.
class CameraHandOver : public test::CameraFrameTest {
 protected:
  CameraHandOver() {
    camera.SetCurrentState(GameCamera::kTransitionSlot);
    camera.SetTransition(kHorse, kThirdPerson);
    camera.SetStateNodes(kThirdPerson, &positionNode, &transformNode);
    positionNode.SetWorldPosition(11.0f, 22.0f, 33.0f);
    // The source floats count up from 100 (100, 101, 102 and so on), so a float copied to the
    // wrong place in the transform shows. The destination, from kWorldRotation on, still begins
    // with 1.0.
    for (std::size_t i = 0; i < sim::SceneObject::kTransformSize / 4; ++i)
      sim::FieldAt<float>(transformNode.Address(), sim::SceneObject::kPreviousWorld + 4 * i) = 100.0f + i;
    for (const std::size_t offset : kCopiedFloats) {
      // Each horse float holds its own byte offset, so a copy taken from a neighbouring field
      // gives the wrong number. No offset is negative, so -1 in the third-person state can only
      // mean not copied.
      camera.StateField<float>(kHorse, offset) = static_cast<float>(offset);
      camera.StateField<float>(kThirdPerson, offset) = -1.0f;
    }
    // The game's holder already holds a state, counted.
    next.state = static_cast<TESCameraState*>(camera.State(GameCamera::kSlot1));
    // Assigning the pointer above takes no count, so the holder's reference is added by hand:
    // Slot1 goes from 1 to 2.
    ++camera.StateField<std::uint32_t>(GameCamera::kSlot1, GameCamera::kStateRefCount);
    // Nonzero on purpose: a hand-over has to replace the 5s with the position node's place and
    // bring the 7s back to zero.
    controller.currentFrame.SetWorldPosition(glm::vec3(5.0f));
    controller.currentFrame.SetLocalOffset(glm::vec3(7.0f));
  }

  // Runs a whole frame, so neither PreGameUpdate nor the UpdateCamera that follows its false may
  // touch the third-person state, the holder or the counts. Slot1 stays at 2, its own count plus
  // the holder's.
  void ExpectNoHandOver() {
    EXPECT_FALSE(Frame());
    for (const std::size_t offset : kCopiedFloats)
      EXPECT_EQ(camera.StateField<float>(kThirdPerson, offset), -1.0f) << "offset " << offset;
    EXPECT_EQ(next.state, camera.State(GameCamera::kSlot1));
    EXPECT_EQ(camera.StateRefCount(GameCamera::kSlot1), 2u);
    EXPECT_EQ(camera.StateRefCount(kThirdPerson), 1u);
    EXPECT_EQ(sim::FieldAt<float>(transformNode.Address(), sim::SceneObject::kWorldRotation), 1.0f);
  }

  sim::SceneObject positionNode;
  sim::SceneObject transformNode;
};

TEST_F(CameraHandOver, TakesTheGamesUpdateOverAndGivesTheThirdPersonStateTheHorseStatesPlacement) {
  EXPECT_TRUE(Frame());
  for (const std::size_t offset : kCopiedFloats)
    EXPECT_EQ(camera.StateField<float>(kThirdPerson, offset), static_cast<float>(offset)) << "offset " << offset;
  for (std::size_t i = 0; i < sim::SceneObject::kTransformSize / 4; ++i)
    EXPECT_EQ(sim::FieldAt<float>(transformNode.Address(), sim::SceneObject::kWorldRotation + 4 * i), 100.0f + i);
  // The snapshots take their place from the position node, not from the horse state's position
  // floats. The last one is set along with the current one, so no distance is left between them.
  EXPECT_EQ(controller.currentFrame.GetWorldPosition(), glm::vec3(11.0f, 22.0f, 33.0f));
  EXPECT_EQ(glm::vec3(controller.currentFrame.localOffset), glm::vec3(0.0f));
  EXPECT_EQ(controller.lastFrame.GetWorldPosition(), glm::vec3(11.0f, 22.0f, 33.0f));
  EXPECT_EQ(glm::vec3(controller.lastFrame.localOffset), glm::vec3(0.0f));
}

TEST_F(CameraHandOver, TheGamesNextStateBecomesTheThirdPersonStateCountedAsTheHolderCounts) {
  Frame();
  EXPECT_EQ(next.state, camera.State(kThirdPerson));
  EXPECT_EQ(camera.StateRefCount(kThirdPerson), 2u);
  EXPECT_EQ(camera.StateRefCount(GameCamera::kSlot1), 1u) << "the holder's count on its old state given back";
  // Clearing the pointer by hand releases nothing, so the third-person count would still be 2. It
  // is put back to 1 below, so that the 2 after the second frame comes from that frame alone.
  next.state = nullptr;
  camera.SetNextState(GameCamera::kFirstPersonSlot);  // the holder empty, nothing to give back
  sim::FieldAt<std::uint32_t>(camera.State(kThirdPerson), GameCamera::kStateRefCount) = 1;
  Frame();
  EXPECT_EQ(camera.StateRefCount(kThirdPerson), 2u);
}

// A frame taken over returns before UpdateCamera, so PreGameUpdate has to leave these counts
// balanced by itself.
TEST_F(CameraHandOver, LeavesNoCountOnTheGamesCameraObject) {
  Frame();
  EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
  EXPECT_EQ(game.player.RefCount(), 1u);
}

// The Present after the hand-over draws from where the camera now is, not from where the last frame on
// horseback left it.
TEST_F(CameraHandOver, TheNextPresentDrawsFromTheHandedOverPosition) {
  camera.CameraObject().SetFrustum({-1.0f, 1.0f, 1.0f, -1.0f, 15.0f, 10000.0f, 0});
  camera.SetCurrentState(kHorse);
  // An ordinary horseback frame first, which leaves the camera at an offset from the head bone,
  // away from (11, 22, 33). The horse and third-person states share the same look rotation, so the
  // position is what tells the two apart.
  Frame();
  camera.SetCurrentState(GameCamera::kTransitionSlot);
  // Without a hand-over here the comparison below would say nothing, so the test stops.
  ASSERT_TRUE(Frame());
  ExpectDrawnFrom({11.0f, 22.0f, 33.0f}, glm::vec2(kPitch, kYaw));
}

// What a case may change: the game's camera, the two scene objects of the hand-over, the player's face
// node.
struct HandOverScene {
  // References, because the cases are captureless lambdas held as plain function pointers and
  // cannot reach the fixture's members themselves.
  GameCamera& camera;
  sim::SceneObject& positionNode;
  sim::SceneObject& transformNode;
  sim::SceneObject& root;
  sim::SceneObject& faceNode;

  void AddFaceNode(std::uint32_t flags) {
    faceNode.SetFlags(flags);
    root.AddDescendant(test::kFaceNodeName, faceNode);
  }
};

struct NoHandOverCase {
  const char* name;
  void (*arrange)(HandOverScene& scene);
};
void PrintTo(const NoHandOverCase& c, std::ostream* out) { *out << c.name; }

class CameraNoHandOver : public CameraHandOver, public testing::WithParamInterface<NoHandOverCase> {};

TEST_P(CameraNoHandOver, LeavesTheTransitionToTheGame) {
  // Filled by position: the two nodes have the same type, so swapping them would still compile.
  // The constructor has already arranged a working hand-over, and each case spoils one condition
  // of it.
  HandOverScene scene{camera, positionNode, transformNode, root, faceNode};
  GetParam().arrange(scene);
  ExpectNoHandOver();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraNoHandOver,
    testing::Values(
        NoHandOverCase{"FromAnotherState",
                       [](HandOverScene& scene) { scene.camera.SetTransition(GameCamera::kSlot1, kThirdPerson); }},
        NoHandOverCase{"ToAnotherState",
                       [](HandOverScene& scene) { scene.camera.SetTransition(kHorse, GameCamera::kSlot1); }},
        NoHandOverCase{"NotInTheTransition",
                       [](HandOverScene& scene) { scene.camera.SetCurrentState(GameCamera::kSlot1); }},
        NoHandOverCase{"OtherFirstPersonViewWithCompatIFPV",
                       [](HandOverScene& scene) {
                         // The transition itself stays valid in this case and the next; only the
                         // face node with its flags and the matching setting differ. Here bit 0 is
                         // set, there no flag is.
                         scene.AddFaceNode(1u << 0);
                         Config::currentConfig.compatIFPV = true;
                       }},
        NoHandOverCase{"OtherFirstPersonViewWithCompatIC",
                       [](HandOverScene& scene) {
                         scene.AddFaceNode(0);
                         Config::currentConfig.compatIC = true;
                       }},
        // The game objects the hand-over needs, missing: no effect this frame rather than a crash.
        NoHandOverCase{
            "NoPositionNode",
            [](HandOverScene& scene) { scene.camera.SetStateNodes(kThirdPerson, nullptr, &scene.transformNode); }},
        NoHandOverCase{
            "NoTransformNode",
            [](HandOverScene& scene) { scene.camera.SetStateNodes(kThirdPerson, &scene.positionNode, nullptr); }},
        NoHandOverCase{"NoHorseState",
                       [](HandOverScene& scene) {
                         scene.camera.EmptySlot(kHorse);
                         // The transition state keeps its own pointer to the state it comes from,
                         // so emptying the slot alone would leave the horse state within reach.
                         scene.camera.StateField<void*>(GameCamera::kTransitionSlot, GameCamera::kTransitionFrom) =
                             nullptr;
                       }},
        NoHandOverCase{"NoTransitionStateInItsSlot",
                       [](HandOverScene& scene) {
                         scene.camera.EmptySlot(GameCamera::kTransitionSlot);
                         // With the slot empty and no current state, both pointers are null and so
                         // still match each other.
                         scene.camera.SetCurrentStateObject(nullptr);
                       }}),
    [](const testing::TestParamInfo<NoHandOverCase>& info) { return std::string(info.param.name); });

// The holder is the game's own argument; without one there is nothing to hand the state over in.
TEST_F(CameraHandOver, WithoutTheGamesHolderNothingIsHandedOver) {
  // Called directly, since Frame always passes the fixture's holder.
  EXPECT_FALSE(controller.PreGameUpdate(PlayerObject(), PlayerCamera(), nullptr));
  for (const std::size_t offset : kCopiedFloats) EXPECT_EQ(camera.StateField<float>(kThirdPerson, offset), -1.0f);
  controller.UpdateCamera(PlayerObject(), PlayerCamera(), nullptr);
  EXPECT_EQ(camera.CameraObject().Node().RefCount(), 1u);
}

}  // namespace
