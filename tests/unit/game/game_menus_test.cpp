// The game's menus as the crosshair reaches them: a menu found by its interned name in the menu
// manager's hash table wherever its chain put it, the HUD's movie view, the movie view's operations
// called as the game's compiler lays them out, and the reading of a movie's value record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "crosshair/hud.h"
#include "game/game_menu_manager.h"
#include "game/game_movie_view.h"
#include "kit/gfx_value.h"
#include "offsets/address_database.h"
#include "sim/game_hud.h"
#include "sim/game_object.h"
#include "sim/game_strings.h"
#include "sim/simulated_game.h"

namespace {

using sim::GameHUD;

class GameMenus : public testing::Test {
 protected:
  void SetUp() override {
    game.WriteDatabase();
    ASSERT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
  }
  ~GameMenus() override { Offsets::GetDatabase().Reset(); }

  static StringCache::Ref Name(const std::string& text) { return StringCache::Ref(text.c_str()); }
  GameMovieView* View() { return static_cast<GameMovieView*>(game.hud.MovieView()); }

  sim::SimulatedGame game;
  GameHUD& hud = game.hud;
};

// Eight menus in eight entries: chains form, and entries that another chain's menu took first are
// moved aside; every menu is found all the same, the HUD with its movie view.
TEST_F(GameMenus, EveryMenuOfAFullTableIsFoundWhereverItsChainPutIt) {
  const std::vector<std::string> names{"Main Menu",    "Loading Menu", "Cursor Menu", "Journal Menu",
                                       GameHUD::kHUDMenu, "Fader Menu", "Mist Menu",  "Console"};
  for (std::size_t first = 0; first < names.size(); ++first) {
    std::vector<std::string> order(names.begin() + first, names.end());
    order.insert(order.end(), names.begin(), names.begin() + first);
    hud.FillTable(order);
    const GameMenuManager* manager = GameMenuManager::Get();
    ASSERT_NE(manager, nullptr);
    for (const std::string& name : names)
      EXPECT_NE(manager->FindMenu(Name(name)), nullptr) << name << " filled " << first << " places on";
    EXPECT_EQ(static_cast<void*>(manager->FindMenu(Name(GameHUD::kHUDMenu))), hud.HUDMenu());
    EXPECT_EQ(static_cast<void*>(Crosshair::HUD::FindMovieView()), hud.MovieView());
  }
}

TEST_F(GameMenus, NoMenuForANameTheTableLacksOrAnEmptyName) {
  const GameMenuManager* manager = GameMenuManager::Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->FindMenu(Name("Sleep/Wait Menu")), nullptr);
  EXPECT_EQ(manager->FindMenu(StringCache::Ref()), nullptr);
}

struct MissingCase {
  const char* name;
  void (*remove)(GameHUD& hud);
};
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class HUDMovieMissing : public GameMenus, public testing::WithParamInterface<MissingCase> {};

TEST_P(HUDMovieMissing, GivesNoMovieView) {
  GetParam().remove(hud);
  EXPECT_EQ(Crosshair::HUD::FindMovieView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HUDMovieMissing,
    testing::Values(MissingCase{"NoMenuManager", [](GameHUD& h) { h.SetMenuManagerPresent(false); }},
                    MissingCase{"NoInterfaceNames", [](GameHUD& h) { h.SetUIStringsPresent(false); }},
                    MissingCase{"HUDClosed", [](GameHUD& h) { h.SetHUDOpen(false); }},
                    MissingCase{"NoMovieView", [](GameHUD& h) { h.SetMovieViewPresent(false); }},
                    MissingCase{"HUDNotInTheTable", [](GameHUD& h) { h.FillTable({"Main Menu"}); }}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// The game's compiler returns the rectangle through a pointer passed after the view; a by-value
// return of ours would pass the two the other way round, and the game would write into the view.
TEST_F(GameMenus, TheVisibleRectangleComesBackThroughThePointerAfterTheView) {
  hud.SetVisibleRect(12.5f, -3.0f, 1000.0f, 600.25f);
  const GameRect rect = View()->GetVisibleFrameRect();
  EXPECT_FALSE(hud.RectCalledOutOfOrder());
  EXPECT_EQ(rect.left, 12.5f);
  EXPECT_EQ(rect.top, -3.0f);
  EXPECT_EQ(rect.right, 1000.0f);
  EXPECT_EQ(rect.bottom, 600.25f);
}

TEST_F(GameMenus, TheMovieViewsOperationsReachTheirSlotsWithTheirArguments) {
  GFxValue value;
  EXPECT_TRUE(View()->GetVariable(value, GameHUD::kCrosshairX));
  EXPECT_EQ(value.GetNumber(), GameHUD::kGameCrosshairX);
  View()->SetVariable(GameHUD::kCrosshairY, GFxValue::Number(7.5), GameMovieView::kSetIfExists);
  EXPECT_EQ(hud.Number(GameHUD::kCrosshairY), 7.5);
  const GFxValue arguments[] = {GFxValue::String("SetCrosshairEnabled"), GFxValue::Bool(false)};
  GFxValue result;
  EXPECT_TRUE(View()->Invoke("call", result, arguments, 2));
  EXPECT_EQ(hud.Writes(), (std::vector<GameHUD::Call>{
                              GameHUD::Set(GameHUD::kCrosshairY, 7.5),
                              GameHUD::Invoke("call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(false)}),
                          }));
}

struct ValueCase {
  const char* name;
  std::uint32_t type;
  bool isNumber;
};
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class HUDValueReading : public testing::TestWithParam<ValueCase> {};

// The kit's own getter stops the game on anything but a number or a bool; ours answers a number only.
TEST_P(HUDValueReading, GivesANumberOnlyForANumber) {
  GFxValue value;
  value.type = GetParam().type;
  value.data.number = 42.0;
  if (GetParam().isNumber)
    EXPECT_EQ(value.GetNumber(), 42.0);
  else
    EXPECT_EQ(value.GetNumber(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Types, HUDValueReading,
                         testing::Values(ValueCase{"Number", GFxValue::kNumber, true},
                                         ValueCase{"ManagedNumber", GFxValue::kNumber | GFxValue::kManagedFlag, true},
                                         ValueCase{"Undefined", GFxValue::kUndefined, false},
                                         ValueCase{"Null", GFxValue::kNull, false},
                                         ValueCase{"Bool", GFxValue::kBool, false},
                                         ValueCase{"String", GFxValue::kString, false},
                                         ValueCase{"ManagedString", GFxValue::kString | GFxValue::kManagedFlag, false},
                                         ValueCase{"Object", GFxValue::kObject, false}),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

}  // namespace
