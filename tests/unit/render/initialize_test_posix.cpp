// Without Direct3D the renderer is never up: the plugin logs why and leaves drawing off.
#include <gtest/gtest.h>

#include "log.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"
#include "sim/simulated_game.h"

namespace {

TEST(RenderingWithoutDirect3D, LogsThatDrawingIsDisabledAndNeverComesUp) {
  sim::SimulatedGame game;
  // The log is opened before Initialize, so that the line about the failure has somewhere to go.
  IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
  IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
  IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
  game.WriteDatabase();
  ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  Render::Initialize();
  EXPECT_FALSE(Render::HasContext());
  // Shutdown has to cope with a renderer that never came up.
  Render::Shutdown();
  EXPECT_FALSE(Render::HasContext());
  Offsets::GetDatabase().Reset();
  // The log is closed before it is read back, and its whole text is compared, so one extra line
  // fails the test.
  IDebugLog::Close();
  EXPECT_EQ(game.Log(),
            "Tavrune: Failed to hook IDXGISwapChain::Present and aquire device context, drawing is disabled.\n");
}

}  // namespace
