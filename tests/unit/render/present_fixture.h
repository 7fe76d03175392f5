#pragma once
// Rendering on the game's real device (Windows, under Wine): the simulated game's renderer holds the
// swap chain of the shared game Direct3D, its address database is loaded and the plugin's log is open.
// The plugin's callback list keeps every entry until unload, so the tests register one callback for
// the whole run, which calls what the running test puts in `frame`. Rendering is shut down after each
// test.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "log.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"
#include "sim/game_direct3d.h"
#include "sim/simulated_game.h"

namespace test {

class PresentTest : public testing::Test {
 protected:
  PresentTest() {
    static const bool registered = [] {
      Render::OnPresent([](Render::_D3DContext& context) {
        if (frame) frame(context);
      });
      return true;
    }();
    (void)registered;
    IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
    IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
    IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
    game.renderer.SetSwapChain(direct3d.SwapChain());
    direct3d.AnswerPresentWith(std::nullopt);
  }
  ~PresentTest() override {
    Render::Shutdown();
    frame = nullptr;
    Offsets::GetDatabase().Reset();
    IDebugLog::Close();
  }

  // The database as the game's is, then rendering up.
  void StartRendering() {
    LoadDatabase();
    Render::Initialize();
    ASSERT_TRUE(Render::HasContext()) << game.Log();
  }
  void LoadDatabase() {
    game.WriteDatabase();
    ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  }

  // What the one registered callback does in the frames to come.
  static inline std::function<void(Render::_D3DContext&)> frame;

  sim::SimulatedGame game;
  sim::GameDirect3D& direct3d = sim::GameDirect3D::Shared();
};

}  // namespace test
