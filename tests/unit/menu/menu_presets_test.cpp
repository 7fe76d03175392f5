// The preset and reset natives pass their arguments through and answer exactly what the presets and
// the reset of the settings answer, an index out of range included.
#include <gtest/gtest.h>

#include <limits>

#include "sim/scratch_directory.h"
#include "unit/menu/menu_fixture.h"

namespace {

using test::RegisteredMenuTest;

constexpr const char* kOutOfRange = "ERROR: Preset index out of range";
// -1 and 6 lie close on either side of the slots; the two limits show that the refusal holds at
// the ends of the 32-bit range.
constexpr std::int32_t kOutOfRangeSlots[] = {-1, 6, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()};

class MenuPresets : public RegisteredMenuTest {
 protected:
  std::filesystem::path PresetFile(int slot) const {
    return game.scratch.PluginsFolder() / ("TavrunePreset" + std::to_string(slot) + ".json");
  }
};

TEST_F(MenuPresets, SavingAnswersThePresetsMessageAndWritesTheSlotUnderItsName) {
  Config::currentConfig.zoomMul = 321.0f;
  EXPECT_EQ(menu.SaveAsPreset(2, "Close and low"), "");
  EXPECT_EQ(menu.GetPresetNameAtIndex(2), "Close and low");
  Config::Preset preset;
  // Read back from the file on disk, so the name and settings are checked apart from what the
  // natives answer.
  nlohmann::json::parse(sim::ReadFile(PresetFile(2))).get_to(preset);
  EXPECT_EQ(preset.name, "Close and low");
  EXPECT_EQ(preset.config, Config::currentConfig);
  for (const std::int32_t slot : kOutOfRangeSlots) EXPECT_EQ(menu.SaveAsPreset(slot, "Far"), kOutOfRange) << slot;
}

TEST_F(MenuPresets, EachSlotsNameIsWhatThePresetsAnswer) {
  // Saved through Config directly, so the native's answer is compared with a name it had no part
  // in storing.
  ASSERT_STREQ(Config::SaveAsPreset(0, StringCache::Ref("Mine")).Data(), "");
  // A file that exists but does not parse answers differently from a slot without a file: slot 1
  // gives an error text, slot 3 gives "Empty".
  sim::WriteFile(PresetFile(1), "{not json");
  for (std::int32_t slot = -1; slot <= 6; ++slot)
    EXPECT_EQ(menu.GetPresetNameAtIndex(slot), Config::GetPresetNameAtIndex(slot).Data()) << slot;
  EXPECT_EQ(menu.GetPresetNameAtIndex(0), "Mine");
  EXPECT_EQ(menu.GetPresetNameAtIndex(1), "Error loading file");
  EXPECT_EQ(menu.GetPresetNameAtIndex(3), "Empty");
  for (const std::int32_t slot : kOutOfRangeSlots) EXPECT_EQ(menu.GetPresetNameAtIndex(slot), kOutOfRange) << slot;
}

TEST_F(MenuPresets, LoadingReplacesTheSettingsOnlyFromASavedSlot) {
  Config::currentConfig.zoomMul = 150.0f;
  ASSERT_EQ(menu.SaveAsPreset(4, "Wide"), "");
  // Changed after the save, so 999 shows that the refused loads below left the settings alone, and
  // 150 can come only from slot 4.
  Config::currentConfig.zoomMul = 999.0f;
  EXPECT_FALSE(menu.LoadPreset(3));
  for (const std::int32_t slot : kOutOfRangeSlots) EXPECT_FALSE(menu.LoadPreset(slot)) << slot;
  EXPECT_EQ(menu.GetFloat("ZoomMul"), 999.0f);
  EXPECT_TRUE(menu.LoadPreset(4));
  EXPECT_EQ(menu.GetFloat("ZoomMul"), 150.0f);
  EXPECT_EQ(sim::ReadFile(SettingsFile()), SavedText()) << "a loaded preset is saved as the settings";
}

TEST_F(MenuPresets, ResetPutsTheDefaultsBackAndSavesThem) {
  // Each setter saves too, so the file already holds changed values before the reset; finding the
  // defaults in it proves that ResetConfig writes the file itself.
  menu.SetFloat("ZoomMul", 1.0f);
  menu.SetString("WorldCrosshairType", "Dot");
  menu.ResetConfig();
  EXPECT_EQ(Config::currentConfig, Config::UserConfig());
  // Built from a fresh default record rather than the live one, so the file is checked
  // independently of what the reset left in memory.
  EXPECT_EQ(sim::ReadFile(SettingsFile()), nlohmann::json(Config::UserConfig()).dump() + EndOfLine());
}

}  // namespace
