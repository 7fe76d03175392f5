// The first "about to load a save" message in a game whose swap chain the plugin cannot read: the
// error line, the warning box, and the game's Present left alone; never a crash, also where the
// renderer holds memory that is no swap chain. Without Direct3D (the Linux build) every game is such a
// game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "e2e/rendering_warning.h"
#include "sim/dialog_watcher.h"
#include "sim/simulated_game.h"
#include "sim/system.h"

namespace {

constexpr std::uint32_t kPreLoadGame = 2;

const std::string kAcquireFailure =
    "Tavrune: Failed to hook IDXGISwapChain::Present and aquire device context, drawing is disabled.\n";
using test::kDirectXWarning;

// Readable memory that is no swap chain: its table pointer is zero.
const std::array<std::uint64_t, 4> kNoSwapChain{};
// Objects whose table cannot be read, and whose table holds bytes that are no code.
const void* unreadableTable[1] = {};
const std::array<std::uint8_t, 64> kNoCode{};
std::array<const void*, 18> tableOfData{};
const void* objectWithATableOfData[1] = {tableOfData.data()};

struct UnreadableRenderer {
  const char* name;
  void (*Spoil)(sim::SimulatedGame& game);
};
void PrintTo(const UnreadableRenderer& renderer, std::ostream* out) { *out << renderer.name; }

class RenderingFailure : public testing::TestWithParam<UnreadableRenderer> {
 protected:
  sim::SimulatedGame game;
};

TEST_P(RenderingFailure, LogsTheFailureAndWarnsOnce) {
  GetParam().Spoil(game);
  ASSERT_TRUE(game.StartPlugin());
  const std::string logBefore = game.Log();
  sim::DialogWatcher watcher;
  game.host.Send(kPreLoadGame);
  game.host.Send(kPreLoadGame);
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{kDirectXWarning});
  EXPECT_EQ(game.Log(), logBefore + kAcquireFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, RenderingFailure,
    testing::Values(
        UnreadableRenderer{"WithoutSwapChain", [](sim::SimulatedGame&) {}},
        UnreadableRenderer{"IdMissing",
                           [](sim::SimulatedGame& game) { game.gameThings.erase(sim::kRendererDataId); }},
        UnreadableRenderer{"OnAnUnmappedPage",
                           [](sim::SimulatedGame& game) { game.renderer.PointRendererDataAt(sim::UnreadablePage()); }},
        UnreadableRenderer{"NullPointer",
                           [](sim::SimulatedGame& game) { game.renderer.PointRendererDataAt(nullptr); }},
        UnreadableRenderer{"SwapChainOnReadableMemoryThatIsNone",
                           [](sim::SimulatedGame& game) {
                             game.renderer.SetSwapChain(const_cast<std::uint64_t*>(kNoSwapChain.data()));
                           }},
        UnreadableRenderer{"SwapChainWhoseTableCannotBeRead",
                           [](sim::SimulatedGame& game) {
                             unreadableTable[0] = sim::UnreadablePage();
                             game.renderer.SetSwapChain(unreadableTable);
                           }},
        UnreadableRenderer{"SwapChainWhoseTableHoldsNoCode",
                           [](sim::SimulatedGame& game) {
                             tableOfData.fill(kNoCode.data());
                             game.renderer.SetSwapChain(objectWithATableOfData);
                           }}),
    [](const testing::TestParamInfo<UnreadableRenderer>& info) { return std::string(info.param.name); });

}  // namespace
