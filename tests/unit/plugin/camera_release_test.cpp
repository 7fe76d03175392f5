// Render shutdown while one of the game's calls into the plugin is in flight, with the game hooks
// installed in this process on the simulated game's objects. Each call stops inside a routine of the
// simulated game that it reaches with the camera controller in use. On another thread, render shutdown
// waits for the call, which finishes with the controller it began with, and then destroys the
// controller itself; reached from inside the call on the call's own thread, it leaves the controller to
// the call, which lets go of it there, once past the game's routine.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "hooks/game_hooks.h"
#include "plugin.h"
#include "sim/game_controls.h"
#include "sim/game_projectiles.h"
#include "sim/game_renderer.h"
#include "unit/game_fixture.h"

namespace {

using sim::GameCamera;
using sim::GameProjectiles;

constexpr std::uint32_t kPlayerHandle = 0x14;

class CameraRelease;

struct InFlightCall {
  const char* name;
  // The game's routine where the call stops, reached while the call uses the controller.
  std::function<void()>& (*stop)(sim::SimulatedGame& game);
  // The call as the game makes it.
  void (*make)(CameraRelease& test);
  // Whether the call reached the controller that went, asked as it goes.
  bool (*reached)(CameraRelease& test, const Camera::TavruneCamera& controller);
};
void PrintTo(const InFlightCall& c, std::ostream* out) { *out << c.name; }

// What the controller's going looked like.
struct Going {
  std::thread::id thread;
  bool pastTheStop = false;  // the call had come back from the game's routine
  bool reached = false;
};

class CameraRelease : public test::GameTest, public testing::WithParamInterface<InFlightCall> {
 protected:
  CameraRelease() {
    Plugin::camera =
        std::shared_ptr<Camera::TavruneCamera>(new Camera::TavruneCamera, [this](Camera::TavruneCamera* c) {
          going = {.thread = std::this_thread::get_id(),
                   .pastTheStop = pastTheStop.load(),
                   .reached = GetParam().reached(*this, *c)};
          delete c;
          gone = true;
        });
    Plugin::hooksInstalled = true;
    Plugin::originalRenderShutdown = &sim::GameRenderer::Shutdown;
    EXPECT_TRUE(Hooks::InstallGameHooks());
    // A frame follows the player through the game's look-up of the controlled actor's handle.
    game.controls.SetControlledHandles({kPlayerHandle});
    game.services.references[kPlayerHandle] = game.player.Address();
    camera.SetCurrentState(GameCamera::kThirdPersonSlot);
    // The player's arrows leave along the controller's aim.
    Hold(bow.Address());
    Draw();
    game.projectiles.firstPowerFactor = 0.5f;
    Plugin::camera->currentState = GameState::CameraState::Thirdperson;
  }
  ~CameraRelease() override {
    Plugin::camera.reset();
    Plugin::hooksInstalled = false;
    Plugin::originalRenderShutdown = savedOriginal;
    Hooks::togglePOVHook.reset();
    Hooks::menuOpenCloseHook.reset();
  }

  // The first time the call reaches the game's routine it runs `inside` there.
  void StopInTheGame(std::function<void()> inside) {
    GetParam().stop(game) = [this, inside = std::move(inside), first = true]() mutable {
      if (!std::exchange(first, false)) return;
      inside();
      pastTheStop = true;
    };
  }

 public:
  sim::SimulatedGame& Game() { return game; }
  sim::Weapon bow{7};
  sim::ProjectileForm arrow{0.0f, 5000.0f};
  sim::Projectile shot{&arrow, kPlayerHandle};
  sim::InputEvent togglePOV = sim::InputEvent::Button("Toggle POV", sim::InputEvent::kKeyboard, 0x2E);

 protected:
  void (*const savedOriginal)() = Plugin::originalRenderShutdown;
  std::atomic<bool> pastTheStop = false;
  Going going;
  std::atomic<bool> gone = false;
};

TEST_P(CameraRelease, OnAnotherThreadWaitsForTheCallAndDestroysTheControllerItself) {
  std::promise<void> stopped, goOn;
  std::shared_future<void> goingOn = goOn.get_future().share();
  StopInTheGame([&] {
    stopped.set_value();
    goingOn.wait();
  });
  std::thread call([this] { GetParam().make(*this); });
  stopped.get_future().wait();
  const int shutdowns = sim::GameRenderer::ShutdownRuns();
  std::thread shutdown(Plugin::RenderShutdownHook);
  const std::thread::id shutdownThread = shutdown.get_id();
  // No later call finds the controller from the moment render shutdown takes it out; that happens
  // without waiting for anyone.
  while (std::atomic_load(&Plugin::camera)) std::this_thread::yield();
  EXPECT_FALSE(gone) << "the controller went while the call still used it";
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), shutdowns) << "the game's renderer went down before the call let go";
  goOn.set_value();
  call.join();
  shutdown.join();

  EXPECT_TRUE(gone);
  EXPECT_TRUE(going.pastTheStop) << "the controller went while the call still used it";
  EXPECT_TRUE(going.reached) << "the call lost its controller midway";
  EXPECT_EQ(going.thread, shutdownThread) << "the controller went on another thread than render shutdown's";
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), shutdowns + 1);
}

// The game reaching its render shutdown from inside its own routine, on the thread of the call that
// holds the controller: waiting for that call would never end.
TEST_P(CameraRelease, FromInsideTheCallLeavesTheControllerToTheCallOnItsThread) {
  const int shutdowns = sim::GameRenderer::ShutdownRuns();
  StopInTheGame(Plugin::RenderShutdownHook);
  std::thread call([this] { GetParam().make(*this); });
  const std::thread::id callThread = call.get_id();
  call.join();

  EXPECT_TRUE(gone);
  EXPECT_TRUE(going.pastTheStop) << "the controller went while the call still used it";
  EXPECT_TRUE(going.reached) << "the call lost its controller midway";
  EXPECT_EQ(going.thread, callThread);
  EXPECT_FALSE(std::atomic_load(&Plugin::camera));
  EXPECT_EQ(sim::GameRenderer::ShutdownRuns(), shutdowns + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CameraRelease,
    testing::Values(
        // The frame's update looks up the actor it follows, halfway through.
        InFlightCall{
            "CameraStateUpdate",
            [](sim::SimulatedGame& game) -> std::function<void()>& { return game.services.beforeLookupAnswers; },
            [](CameraRelease& test) { test.Game().camera.RunFrame(); },
            [](CameraRelease&, const Camera::TavruneCamera& controller) { return controller.initialized; }},
        // The camera sees the button before the game's handler does.
        InFlightCall{
            "TogglePOV",
            [](sim::SimulatedGame& game) -> std::function<void()>& { return game.controls.beforeHandlerAnswers; },
            [](CameraRelease& test) { test.Game().controls.Send(test.togglePOV); },
            [](CameraRelease&, const Camera::TavruneCamera& controller) {
              return controller.PendingEvents().povToggled;
            }},
        InFlightCall{
            "MenuEvent",
            [](sim::SimulatedGame& game) -> std::function<void()>& { return game.player.beforeMenuHandlerAnswers; },
            [](CameraRelease& test) {
              test.Game().player.SendMenuEvent(test.Game().player.MenuEventSink(), "Loading Menu", true);
            },
            [](CameraRelease&, const Camera::TavruneCamera& controller) { return controller.IsDisabled(); }},
        // The launch looks up its shooter before it asks the controller for the aim.
        InFlightCall{
            "ProjectileLaunch",
            [](sim::SimulatedGame& game) -> std::function<void()>& { return game.services.beforeLookupAnswers; },
            [](CameraRelease& test) { GameProjectiles::Launch(test.shot); },
            [](CameraRelease& test, const Camera::TavruneCamera&) {
              return !(test.shot.Velocity() == GameProjectiles::kGameVelocity);
            }}),
    [](const testing::TestParamInfo<InFlightCall>& info) { return std::string(info.param.name); });

}  // namespace
