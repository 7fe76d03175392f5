// The game's render shutdown while its render thread is inside a frame: drawing stops before the
// camera whose callback draws goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "camera/tavrune_camera.h"
#include "plugin.h"
#include "unit/render/present_fixture.h"

namespace {

void GameRenderShutdown() {}

class RenderShutdown : public test::PresentTest {
 protected:
  // The plugin's state is global, so it is put back here even when an assertion ends the test
  // early.
  ~RenderShutdown() override {
    Plugin::camera.reset();
    Plugin::hooksInstalled = false;
    Plugin::originalRenderShutdown = savedOriginal;
  }

  // Read while the fixture is constructed, before the test body replaces the pointer.
  void (*const savedOriginal)() = Plugin::originalRenderShutdown;
};

TEST_F(RenderShutdown, StopsDrawingBeforeTheCameraGoes) {
  LoadDatabase();
  Plugin::camera = std::make_shared<Camera::TavruneCamera>();
  Plugin::hooksInstalled = true;
  Plugin::originalRenderShutdown = GameRenderShutdown;
  Render::Initialize();
  ASSERT_TRUE(Render::HasContext());
  std::atomic<bool> entered = false;
  std::atomic<bool> cameraWentDuringAFrame = false;
  frame = [&](Render::_D3DContext&) {
    // The first frame alone lingers; later ones return at once, so the render loop can end
    // quickly.
    if (entered.exchange(true)) return;
    // Leaves the shutdown 100 ms to remove the camera while this frame is still running. A
    // shutdown that did not wait for the frame would be noticed by the next line.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!Plugin::camera) cameraWentDuringAFrame = true;
  };
  std::atomic<bool> presenting = true;
  std::thread renderThread([&] {
    while (presenting) direct3d.Frame();
  });
  while (!entered) std::this_thread::yield();
  // Called as soon as the first frame has been entered, so it overlaps that frame's sleep.
  Plugin::RenderShutdownHook();
  presenting = false;
  renderThread.join();
  EXPECT_FALSE(cameraWentDuringAFrame);
  EXPECT_FALSE(Plugin::camera);
  EXPECT_FALSE(Render::HasContext());
}

}  // namespace
