// Input and menu events reach the camera on the game's input and interface thread while the camera
// update runs on another: each is the frame's once, at one point. One that arrives in the middle of a
// frame is the next frame's, neither lost nor acted on twice, and nothing either thread reads is torn.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "game/game_input_event.h"
#include "unit/camera/camera_frame_fixture.h"
#include "unit/glm_expect.h"

namespace {

using sim::GameCamera;

class CameraEventHandOff : public test::CameraFrameTest {
 protected:
  // The next frame, in the middle of its update (where it asks the game's state for its rotation),
  // waits while `deliver` runs on a thread of its own, as the input and interface thread's events do.
  void DuringTheNextFrame(std::function<void()> deliver) {
    delivered = false;
    camera.duringOperation14 = [this, deliver] {
      if (delivered) return;
      delivered = true;
      std::thread(deliver).join();
    };
  }

  // The game's zoom of the third-person state, as a distance behind the followed point.
  float DistanceAtZoom(float zoom) {
    return -(Settings().minCameraFollowDistance + (zoom - Config::gameConfig.fMinCurrentZoom) * Settings().zoomMul);
  }

  bool delivered = false;
};

// The frame had eased its zoom before the toggle came: the next frame takes the new zoom at once, and
// only that one.
TEST_F(CameraEventHandOff, APOVToggleDuringAFrameIsTheNextFramesOnce) {
  Settings().enableZoomInterpolation = true;
  Settings().zoomInterpDurationSecs = 1.0f;
  Frame();
  Frame(2.0);
  camera.SetStateZoom(GameCamera::kThirdPersonSlot, 0.5f);
  DuringTheNextFrame([this] { controller.OnTogglePOV(nullptr); });
  Frame();
  ASSERT_TRUE(delivered);
  EXPECT_NEAR(controller.offsetCurrent.y, DistanceAtZoom(kZoom), 1e-3f) << "this frame's ease had begun";
  Frame();
  EXPECT_NEAR(controller.offsetCurrent.y, DistanceAtZoom(0.5f), 1e-3f) << "the next frame jumps";
  camera.SetStateZoom(GameCamera::kThirdPersonSlot, kZoom);
  Frame();
  Frame(0.5);
  EXPECT_NEAR(controller.offsetCurrent.y, (DistanceAtZoom(0.5f) + DistanceAtZoom(kZoom)) / 2.0f, 1e-2f)
      << "the zoom after eases: the toggle was taken once";
}

// A dialogue that opened and closed while a frame ran (compatACC): the next frame gives the player the
// pitch from before it and the game the camera's rotation; the frame after takes the rotation again.
TEST_F(CameraEventHandOff, ADialogueEndedDuringAFrameIsTheNextFramesOnce) {
  Settings().compatACC = true;
  Frame();
  Frame();
  game.player.SetPitch(0.25f);
  DuringTheNextFrame([this] {
    Dialogue(true);
    game.player.SetPitch(-0.3f);  // the dialogue camera turned the player
    Dialogue(false);
  });
  Frame();
  ASSERT_TRUE(delivered);
  const std::size_t rotationCalls = camera.Operation14Count();
  Frame();
  EXPECT_EQ(game.player.Pitch(), 0.25f) << "the pitch comes back";
  EXPECT_EQ(camera.Operation14Count(), rotationCalls) << "the rotation goes to the game";
  game.player.SetPitch(-0.5f);
  Frame();
  EXPECT_EQ(game.player.Pitch(), -0.5f) << "once";
  EXPECT_EQ(camera.Operation14Count(), rotationCalls + 2) << "and taken from the game again";
}

TEST_F(CameraEventHandOff, ADialogueOpeningWithoutAPlayerKeepsNoPitch) {
  Settings().compatACC = true;
  game.player.SetPresent(false);
  Dialogue(true);
  EXPECT_TRUE(controller.PendingEvents().dialogueOpen);
  EXPECT_EQ(controller.PendingEvents().dialogueStartPitch, 0.0f);
}

// Frames on this thread, events on the input and interface thread and the Present thread asking
// whether to draw, all at once: whatever lands where, every event is taken, once. The two threads stay
// until the frames are done, so that each frame overlaps them.
TEST_F(CameraEventHandOff, EventsFromTheInterfaceThreadWhileFramesRunAndThePresentThreadReads) {
  constexpr int kRounds = 99;
  Settings().shoulderSwapKey = 42;
  Frame();
  GameInputEvent swapKey{};
  swapKey.keyCode = 42;
  const GameMenuOpenCloseEvent opening{StringCache::Ref(), true};
  const GameMenuOpenCloseEvent closing{StringCache::Ref(), false};
  std::latch start(3);
  std::latch framesDone(1);
  std::thread interfaceThread([&] {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      controller.OnMenuOpenClose(Camera::MenuKind::Loading, &opening);
      controller.OnKeyPress(&swapKey);
      controller.OnTogglePOV(nullptr);
      controller.OnMenuOpenClose(Camera::MenuKind::Dialogue, &opening);
      controller.OnMenuOpenClose(Camera::MenuKind::Dialogue, &closing);
      controller.OnMenuOpenClose(Camera::MenuKind::Loading, &closing);
    }
    framesDone.wait();
  });
  // Whether it draws depends on where the events are: only that the answer is read soundly counts.
  std::atomic<int> draws{0};
  std::thread presentThread([&] {
    start.arrive_and_wait();
    for (int present = 0; present < 4 * kRounds; ++present) {
      if (!controller.IsDisabled()) ++draws;
    }
    framesDone.wait();
  });
  start.arrive_and_wait();
  for (int frame = 0; frame < kRounds; ++frame) Frame();
  framesDone.count_down();
  interfaceThread.join();
  presentThread.join();
  Frame();
  EXPECT_FALSE(controller.IsDisabled()) << "every loading screen closed";
  EXPECT_PRED_FORMAT3(VectorNear, controller.offsetCurrent, StandingOffset() * glm::vec3(-1.0f, 1.0f, 1.0f), 1e-4f)
      << "an odd number of swaps: the left shoulder";
}

}  // namespace
