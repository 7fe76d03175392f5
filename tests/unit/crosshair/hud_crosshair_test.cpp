// The game's HUD crosshair as the crosshair manager drives it: the geometry read when it is made, the
// writes of enablement, place and size, each sent only when it changes and only while the HUD is
// there, and what it does with HUD values that are missing, not numbers or not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "crosshair/manager.h"
#include "sim/game_hud.h"
#include "unit/game_fixture.h"

namespace {

using sim::GameHUD;
using Call = GameHUD::Call;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Call Enable(bool enabled) { return GameHUD::Invoke("call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(enabled)}); }

class HUDCrosshair : public test::GameTest {
 protected:
  // A manager made now, reading the HUD as it stands; the calls it made are kept for the test.
  Crosshair::Manager& Make() {
    manager = std::make_unique<Crosshair::Manager>();
    made = hud.Calls();
    hud.ClearCalls();
    return *manager;
  }

  GameHUD& hud = game.hud;
  std::unique_ptr<Crosshair::Manager> manager;
  std::vector<Call> made;
};

TEST_F(HUDCrosshair, ConstructionReadsTheCrosshairsPlaceAndSizeAndTheVisibleRectanglesCentre) {
  hud.SetVisibleRect(10.0f, 20.0f, 1290.0f, 745.0f);
  const Crosshair::Manager& m = Make();
  EXPECT_TRUE(m.hudInfo.valid);
  EXPECT_EQ(m.hudInfo.x, GameHUD::kGameCrosshairX);
  EXPECT_EQ(m.hudInfo.y, GameHUD::kGameCrosshairY);
  EXPECT_EQ(m.hudInfo.width, GameHUD::kGameCrosshairWidth);
  EXPECT_EQ(m.hudInfo.height, GameHUD::kGameCrosshairHeight);
  EXPECT_EQ(m.hudInfo.centerX, 650.0);
  EXPECT_EQ(m.hudInfo.centerY, 382.5);
  EXPECT_EQ(m.hudState.position, glm::dvec2(650.0, 382.5));
  EXPECT_EQ(m.hudState.size, glm::dvec2(GameHUD::kGameCrosshairWidth, GameHUD::kGameCrosshairHeight));
  EXPECT_TRUE(m.hudState.enabled);
  std::vector<std::string> read;
  for (const Call& call : made) read.push_back(call.operation == GameHUD::Operation::Get ? call.path : "rectangle");
  EXPECT_EQ(read, (std::vector<std::string>{GameHUD::kCrosshairX, GameHUD::kCrosshairY, GameHUD::kCrosshairWidth,
                                            GameHUD::kCrosshairHeight, "rectangle"}));
  EXPECT_TRUE(hud.Writes().empty()) << "nothing written at construction";
}

// Only what differs from the last write reaches the HUD: one invoke per change, none repeated.
TEST_F(HUDCrosshair, EnablementIsSentOncePerChangeAndAgainOnceAfterAnInvalidation) {
  Crosshair::Manager& m = Make();
  m.SetCrosshairEnabled(true);
  EXPECT_TRUE(hud.Writes().empty()) << "shown already";
  m.SetCrosshairEnabled(false);
  m.SetCrosshairEnabled(false);
  EXPECT_EQ(hud.Writes(), std::vector<Call>{Enable(false)});
  hud.ClearCalls();
  m.InvalidateEnablement();
  m.InvalidateEnablement();
  m.SetCrosshairEnabled(false);
  m.SetCrosshairEnabled(false);
  EXPECT_EQ(hud.Writes(), std::vector<Call>{Enable(false)});
  hud.ClearCalls();
  m.SetCrosshairEnabled(true);
  EXPECT_EQ(hud.Writes(), std::vector<Call>{Enable(true)});
}

// The written _x/_y are the values read at construction plus the point's offset from the visible
// rectangle's centre; the centre (a reset) writes the values read back.
TEST_F(HUDCrosshair, APositionIsWrittenAsTheReadPlacePlusItsOffsetFromTheCentre) {
  hud.SetVisibleRect(10.0f, 20.0f, 1290.0f, 745.0f);
  Crosshair::Manager& m = Make();
  m.ResetCrosshairPosition();
  EXPECT_TRUE(hud.Writes().empty()) << "at the centre already";
  m.SetCrosshairPosition({700.25, 400.0});
  m.SetCrosshairPosition({700.25, 400.0});
  EXPECT_EQ(hud.Writes(), (std::vector<Call>{GameHUD::Set(GameHUD::kCrosshairX, 700.25 - 650.0 + 634.0),
                                             GameHUD::Set(GameHUD::kCrosshairY, 400.0 - 382.5 + 355.0)}));
  hud.ClearCalls();
  m.ResetCrosshairPosition();
  EXPECT_EQ(hud.Writes(), (std::vector<Call>{GameHUD::Set(GameHUD::kCrosshairX, GameHUD::kGameCrosshairX),
                                             GameHUD::Set(GameHUD::kCrosshairY, GameHUD::kGameCrosshairY)}));
}

// After a change of resolution the offset is taken from the centre of the rectangle the HUD shows at
// the move, not of the one it showed when the manager was made.
TEST_F(HUDCrosshair, APositionIsMeasuredFromTheRectangleShownAtTheMove) {
  Crosshair::Manager& m = Make();
  hud.SetVisibleRect(0.0f, 0.0f, 1920.0f, 1080.0f);
  m.SetCrosshairPosition({1000.0, 600.0});
  EXPECT_EQ(hud.Writes(), (std::vector<Call>{GameHUD::Set(GameHUD::kCrosshairX, 1000.0 - 960.0 + 634.0),
                                             GameHUD::Set(GameHUD::kCrosshairY, 600.0 - 540.0 + 355.0)}));
}

// The size goes to the clip "Crosshair", not "CrosshairInstance", and only while size manipulation is
// on: a size written earlier stays until the switch is on again.
TEST_F(HUDCrosshair, SizesAreWrittenOnlyWhileSizeManipulationIsOn) {
  Crosshair::Manager& m = Make();
  m.SetCrosshairSize({40.0, 30.0});
  EXPECT_TRUE(hud.Writes().empty()) << "off by default";
  Settings().enableCrosshairSizeManip = true;
  m.SetCrosshairSize({40.0, 30.0});
  m.SetCrosshairSize({40.0, 30.0});
  EXPECT_EQ(hud.Writes(),
            (std::vector<Call>{GameHUD::Set(GameHUD::kSizeWidth, 40.0), GameHUD::Set(GameHUD::kSizeHeight, 30.0)}));
  hud.ClearCalls();
  Settings().enableCrosshairSizeManip = false;
  m.ResetCrosshairSize();
  EXPECT_TRUE(hud.Writes().empty());
  EXPECT_EQ(hud.Number(GameHUD::kSizeWidth), 40.0) << "stays";
  Settings().enableCrosshairSizeManip = true;
  m.ResetCrosshairSize();
  EXPECT_EQ(hud.Writes(), (std::vector<Call>{GameHUD::Set(GameHUD::kSizeWidth, GameHUD::kGameCrosshairWidth),
                                             GameHUD::Set(GameHUD::kSizeHeight, GameHUD::kGameCrosshairHeight)}));
}

// Without the HUD a request writes nothing and is not taken as sent: it goes out once the HUD is back.
TEST_F(HUDCrosshair, RequestsMadeWhileTheHUDIsClosedAreSentOnceItIsOpen) {
  Crosshair::Manager& m = Make();
  Settings().enableCrosshairSizeManip = true;
  hud.SetHUDOpen(false);
  m.SetCrosshairEnabled(false);
  m.SetCrosshairPosition({100.0, 100.0});
  m.SetCrosshairSize({5.0, 5.0});
  EXPECT_EQ(hud.CallCount(), 0u);
  hud.SetHUDOpen(true);
  m.SetCrosshairEnabled(false);
  m.SetCrosshairPosition({100.0, 100.0});
  m.SetCrosshairSize({5.0, 5.0});
  EXPECT_EQ(hud.Writes().size(), 5u);
  EXPECT_EQ(hud.Writes().front(), Enable(false));
}

// A HUD that is not there when the manager is made leaves the geometry at zero, unread.
TEST_F(HUDCrosshair, WithoutTheHUDAtConstructionNothingIsReadAndTheStateKeepsItsStart) {
  hud.SetMovieViewPresent(false);
  const Crosshair::Manager& m = Make();
  EXPECT_TRUE(made.empty());
  EXPECT_FALSE(m.hudInfo.valid);
  EXPECT_EQ(m.hudInfo.width, 0.0);
  EXPECT_EQ(m.hudState.position, glm::dvec2(0.0, 0.0));
  EXPECT_EQ(m.hudState.size, glm::dvec2(1.0, 1.0));
}

struct UnreadableCase {
  const char* name;
  const char* path;
  void (*spoil)(GameHUD& hud, const char* path);
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class HUDCrosshairUnreadable : public HUDCrosshair, public testing::WithParamInterface<UnreadableCase> {};

// The kit's own getter would stop the game on a variable that is missing or holds no number; the
// manager keeps that field at its default, as it does for a number that is not finite, reads the
// others, and goes on.
TEST_P(HUDCrosshairUnreadable, VariableKeepsItsDefaultAndTheOthersAreRead) {
  const UnreadableCase& c = GetParam();
  c.spoil(hud, c.path);
  const Crosshair::Manager& m = Make();
  EXPECT_FALSE(m.hudInfo.valid);
  const std::string path = c.path;
  EXPECT_EQ(m.hudInfo.x, path == GameHUD::kCrosshairX ? 0.0 : GameHUD::kGameCrosshairX);
  EXPECT_EQ(m.hudInfo.y, path == GameHUD::kCrosshairY ? 0.0 : GameHUD::kGameCrosshairY);
  EXPECT_EQ(m.hudInfo.width, path == GameHUD::kCrosshairWidth ? 0.0 : GameHUD::kGameCrosshairWidth);
  EXPECT_EQ(m.hudInfo.height, path == GameHUD::kCrosshairHeight ? 0.0 : GameHUD::kGameCrosshairHeight);
  EXPECT_EQ(m.hudInfo.centerX, 640.0);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, HUDCrosshairUnreadable,
    testing::Values(
        UnreadableCase{"MissingX", GameHUD::kCrosshairX, [](GameHUD& h, const char* p) { h.Remove(p); }},
        UnreadableCase{"TextY", GameHUD::kCrosshairY, [](GameHUD& h, const char* p) { h.SetString(p, "24"); }},
        UnreadableCase{"ObjectWidth", GameHUD::kCrosshairWidth, [](GameHUD& h, const char* p) { h.SetObject(p); }},
        UnreadableCase{"MissingHeight", GameHUD::kCrosshairHeight, [](GameHUD& h, const char* p) { h.Remove(p); }},
        UnreadableCase{"NaNY", GameHUD::kCrosshairY, [](GameHUD& h, const char* p) { h.SetNumber(p, kNaN); }},
        UnreadableCase{"InfiniteWidth", GameHUD::kCrosshairWidth,
                       [](GameHUD& h, const char* p) { h.SetNumber(p, kInfinity); }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Nothing that is not finite reaches the HUD: not a requested place or size, and not a place made
// from a visible rectangle the HUD gives as NaN.
TEST_F(HUDCrosshair, NonFiniteValuesNeverReachTheHUD) {
  Settings().enableCrosshairSizeManip = true;
  Crosshair::Manager& m = Make();
  for (const glm::dvec2 value : {glm::dvec2(kNaN, 1.0), glm::dvec2(1.0, kInfinity), glm::dvec2(-kInfinity, kNaN)}) {
    m.SetCrosshairPosition(value);
    m.SetCrosshairSize(value);
  }
  hud.SetVisibleRect(0.0f, std::numeric_limits<float>::quiet_NaN(), 1280.0f, 720.0f);
  m.SetCrosshairPosition({700.0, 400.0});  // y would be NaN
  EXPECT_TRUE(hud.Writes().empty());
  EXPECT_EQ(m.hudState.position, glm::dvec2(640.0, 360.0)) << "taken as not sent";
  m.SetCrosshairSize({7.0, 8.0});
  EXPECT_EQ(hud.Writes().size(), 2u) << "finite sizes still go";
}

}  // namespace
