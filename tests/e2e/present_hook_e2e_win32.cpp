// The built plugin on the game's real swap chain: the first "about to load a save" message swaps
// Present over the overlay that was there, the game's frames keep their state and results, and render
// shutdown or unload gives the overlay its slot back.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sim/dialog_watcher.h"
#include "sim/game_direct3d.h"
#include "sim/menu_script.h"
#include "sim/simulated_game.h"

namespace {

constexpr std::uint32_t kPreLoadGame = 2;
constexpr std::uint32_t kPostLoadGame = 3;

class PresentHook : public testing::Test {
 protected:
  void SetUp() override {
    direct3d.AnswerPresentWith(std::nullopt);
    game.renderer.SetSwapChain(direct3d.SwapChain());
    ASSERT_TRUE(game.StartPlugin());
    const std::string logBefore = game.Log();
    game.host.Send(kPreLoadGame);
    EXPECT_TRUE(dialogs.Texts().empty());
    EXPECT_EQ(game.Log(), logBefore) << "rendering comes up without a word";
  }

  sim::GameDirect3D& direct3d = sim::GameDirect3D::Shared();
  sim::DialogWatcher dialogs;
  sim::SimulatedGame game;
};

TEST_F(PresentHook, TakesPresentOverTheOverlayAndPassesTheGamesFramesOn) {
  EXPECT_NE(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
  const int before = direct3d.OverlayPresents();
  EXPECT_EQ(direct3d.Frame(), S_OK);
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
  const sim::PipelineView& view = direct3d.OverlayView();
  EXPECT_EQ(view.blendState, direct3d.BlendState());
  EXPECT_EQ(view.depthStencilState, direct3d.DepthStencilState());
  EXPECT_EQ(view.stencilRef, sim::GameDirect3D::kStencilRef);
  EXPECT_EQ(view.rasterizerState, direct3d.RasterizerState());
  EXPECT_EQ(view.renderTargets[0], direct3d.BackBufferView());
  EXPECT_EQ(view.depthStencilView, direct3d.DepthStencilView());
  EXPECT_EQ(view.viewport.MinDepth, sim::GameDirect3D::kViewport.MinDepth);
  direct3d.AnswerPresentWith(DXGI_ERROR_DEVICE_REMOVED);
  EXPECT_EQ(direct3d.Frame(), DXGI_ERROR_DEVICE_REMOVED);
}

// The menu reads rendering as the plugin brought it up on the game's swap chain, and its end.
TEST_F(PresentHook, TheMenusD3DHookedIsTrueUntilRenderShutdown) {
  ASSERT_TRUE(game.host.RegisterPapyrus());
  const sim::ScriptMachine machine{game.host.registry};
  const sim::MenuScript menu{machine};
  EXPECT_TRUE(menu.GetBool("D3DHooked"));
  sim::GameRenderer::Shutdown();
  EXPECT_FALSE(menu.GetBool("D3DHooked"));
  EXPECT_EQ(machine.Faults(), std::vector<std::string>{});
}

TEST_F(PresentHook, RenderShutdownGivesTheOverlayItsSlotBack) {
  game.host.Send(kPostLoadGame);
  direct3d.Frame();
  sim::GameRenderer::Shutdown();
  EXPECT_EQ(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
  const int before = direct3d.OverlayPresents();
  direct3d.Frame();
  EXPECT_EQ(direct3d.OverlayPresents(), before + 1);
}

TEST_F(PresentHook, UnloadGivesTheOverlayItsSlotBack) {
  direct3d.Frame();
  game.UnloadPlugin();
  EXPECT_EQ(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
  EXPECT_EQ(direct3d.Frame(), S_OK);
}

// The game shuts its renderer down while its render thread presents: the camera goes, drawing stops,
// and the frames go on.
TEST_F(PresentHook, RenderShutdownWhileTheGamePresentsOnAnotherThread) {
  game.host.Send(kPostLoadGame);
  std::atomic<bool> presenting = true;
  std::atomic<int> frames = 0;
  std::thread renderThread([&] {
    while (presenting) {
      direct3d.Frame();
      ++frames;
    }
  });
  while (frames < 3) std::this_thread::yield();
  sim::GameRenderer::Shutdown();
  const int atShutdown = frames;
  while (frames < atShutdown + 3) std::this_thread::yield();
  presenting = false;
  renderThread.join();
  EXPECT_EQ(direct3d.PresentSlotEntry(), sim::GameDirect3D::OverlayPresent());
}

}  // namespace
