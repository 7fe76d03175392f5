/*
 * Pins the built-in settings a user starts with. The first test checks that three routes to a
 * default record agree, using the fixture because it changes the process-wide configuration; the
 * other two read literal values from freshly built objects and need no fixture.
 */
#include <gtest/gtest.h>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;

TEST_F(ConfigTest, TheDefaultRecordTheResetRecordAndTheRecordOfAnEmptyObjectAreEqual) {
  const Config::UserConfig defaults;
  // The fixture has already put currentConfig at its defaults, so without these changes, one at
  // the top level and one inside a group, a reset that did nothing would pass.
  Config::currentConfig.enableInterp = false;
  Config::currentConfig.dragon.horseFOVOffset = 9.0f;
  Config::ResetConfig();
  EXPECT_EQ(Config::currentConfig, defaults);
  // With no keys present, each compared field has to fall back to its default.
  EXPECT_EQ(nlohmann::json::object().get<Config::UserConfig>(), defaults);
}

TEST(UserConfig, AColorIsAllZeroByDefaultAndTheArcColorIsWhiteAtHalfAlpha) {
  EXPECT_EQ(Config::Color(), Config::Color(0.0f, 0.0f, 0.0f, 0.0f));
  const Config::Color arc = Config::UserConfig().arrowArcColor;
  // Channels run 0 to 255, so 127 is about 0.498 of full alpha.
  EXPECT_EQ(arc.r, 255.0f);
  EXPECT_EQ(arc.g, 255.0f);
  EXPECT_EQ(arc.b, 255.0f);
  EXPECT_EQ(arc.a, 127.0f);
}

TEST(UserConfig, EveryGroupStartsSideways25WithEveryInterpolationOn) {
  const Config::UserConfig config;
  // Listed by hand: a group missing here goes unchecked.
  for (const Config::OffsetGroup* group : {&config.standing, &config.walking, &config.running, &config.sprinting,
                                           &config.sneaking, &config.swimming, &config.bowAim, &config.sitting,
                                           &config.horseback, &config.dragon, &config.vampireLord, &config.werewolf}) {
    // Each row keeps the order side, up, zoom, FOV, since only column 0 is expected to be 25.
    const float quads[5][4] = {
        {group->sideOffset, group->upOffset, group->zoomOffset, group->fovOffset},
        {group->combatRangedSideOffset, group->combatRangedUpOffset, group->combatRangedZoomOffset,
         group->combatRangedFOVOffset},
        {group->combatMagicSideOffset, group->combatMagicUpOffset, group->combatMagicZoomOffset,
         group->combatMagicFOVOffset},
        {group->combatMeleeSideOffset, group->combatMeleeUpOffset, group->combatMeleeZoomOffset,
         group->combatMeleeFOVOffset},
        {group->horseSideOffset, group->horseUpOffset, group->horseZoomOffset, group->horseFOVOffset}};
    for (const auto& quad : quads) {
      EXPECT_EQ(quad[0], 25.0f);
      EXPECT_EQ(quad[1], 0.0f);
      EXPECT_EQ(quad[2], 0.0f);
      EXPECT_EQ(quad[3], 0.0f);
    }
    EXPECT_TRUE(group->interp && group->interpRangedCombat && group->interpMagicCombat && group->interpMeleeCombat &&
                group->interpHorseback);
    EXPECT_EQ(group->spareInt, 12);
  }
}

}  // namespace
