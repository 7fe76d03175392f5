/*
 * Exercises the numbered preset slots, each a JSON file holding the settings under "config" and a
 * display name under "name". Saving writes the live Config::currentConfig into a slot; loading
 * replaces the live record and then saves it as the settings file; reading a name changes neither.
 * The fixture supplies a scratch plugin folder and its log, so the tests can check files, live
 * record and log together. Failure has three forms, told apart throughout: a slot out of range, a
 * slot without a file, and a file that cannot be read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;
using test::kEndOfLine;

// Both saving and asking for a name return this text, so a caller has to compare strings to notice
// the refusal.
constexpr const char* kOutOfRange = "ERROR: Preset index out of range";

std::string PresetFileName(int slot) { return "TavrunePreset" + std::to_string(slot) + ".json"; }

TEST(Presets, EachSlotHasItsFileBesideTheSettings) {
  EXPECT_EQ(Config::GetPresetPath(0), L"Data/SKSE/Plugins/TavrunePreset0.json");
  EXPECT_EQ(Config::GetPresetPath(5), L"Data/SKSE/Plugins/TavrunePreset5.json");
}

class PresetSlotOutOfRange : public ConfigTest, public testing::WithParamInterface<std::int32_t> {};

TEST_P(PresetSlotOutOfRange, IsRefusedByEveryOperationWithoutTouchingAFile) {
  const std::int32_t slot = GetParam();
  EXPECT_STREQ(Config::SaveAsPreset(slot, StringCache::Ref("name")).Data(), kOutOfRange);
  EXPECT_FALSE(Config::LoadPreset(slot));
  EXPECT_STREQ(Config::GetPresetNameAtIndex(slot).Data(), kOutOfRange);
  // Preset with a marker to show that a refused read leaves the caller's string as it was.
  std::string name = "unchanged";
  EXPECT_EQ(Config::ReadPresetName(slot, name), Config::kPresetUnreadable);
  EXPECT_EQ(name, "unchanged");
  // A save that got through would have left a file here, whatever slot number its name carried.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.PluginsFolder()));
  EXPECT_EQ(scratch.ReadLog(), "");
}

// Slots run from 0 to 5, so 6 and -1 are the nearest numbers outside on either side.
INSTANTIATE_TEST_SUITE_P(Slots, PresetSlotOutOfRange,
                         testing::Values(6, -1, 100, std::numeric_limits<std::int32_t>::min()));

TEST_F(ConfigTest, ASlotWithoutAFileIsEmptyAndDoesNotLoad) {
  Config::currentConfig.zoomMul = 7.0f;
  // A missing file shows as "Empty", while a preset saved with an empty name shows as "".
  EXPECT_STREQ(Config::GetPresetNameAtIndex(3).Data(), "Empty");
  std::string name;
  EXPECT_EQ(Config::ReadPresetName(3, name), Config::kPresetFileNotOpened);
  EXPECT_FALSE(Config::LoadPreset(3));
  EXPECT_EQ(Config::currentConfig.zoomMul, 7.0f);
  // A successful load also saves the settings, so the absence of that file shows the load stopped
  // before its save.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  // A slot nobody has filled is an ordinary state and logs nothing, unlike a file that fails to
  // parse.
  EXPECT_EQ(scratch.ReadLog(), "");
}

TEST_F(ConfigTest, APresetIsSavedOnOneLineAsTheSettingsAndTheName) {
  Config::currentConfig.zoomMul = 123.5f;
  EXPECT_STREQ(Config::SaveAsPreset(2, StringCache::Ref("Close \"and\" low\\")).Data(), "");

  // The settings are the same text a settings file holds, nested under "config". The quotes and
  // the backslash in the name have to come out escaped, or the file would not parse again.
  const std::string expected = "{\"config\":" + nlohmann::json(Config::currentConfig).dump() +
                               R"(,"name":"Close \"and\" low\\"})" + kEndOfLine;
  EXPECT_EQ(sim::ReadFile(PluginFile(PresetFileName(2))), expected);
  EXPECT_STREQ(Config::GetPresetNameAtIndex(2).Data(), "Close \"and\" low\\");
}

TEST_F(ConfigTest, AnEmptyNameIsStoredAndReadBackAsTheEmptyText) {
  EXPECT_STREQ(Config::SaveAsPreset(0, StringCache::Ref()).Data(), "");
  // The marker must be overwritten: reading an empty name succeeds, unlike the refused reads that
  // leave the string alone.
  std::string name = "unchanged";
  EXPECT_EQ(Config::ReadPresetName(0, name), Config::kPresetNameRead);
  EXPECT_EQ(name, "");
  EXPECT_STREQ(Config::GetPresetNameAtIndex(0).Data(), "");
}

TEST_F(ConfigTest, SavingOverASlotReplacesTheWholeFile) {
  // Longer than the preset that replaces it, as the default settings take under 10,000 characters.
  // Writing over the start without cutting the rest would leave a tail of x's, which the check of
  // the ending catches.
  sim::WriteFile(PluginFile(PresetFileName(4)), std::string(20000, 'x'));
  Config::SaveAsPreset(4, StringCache::Ref("new"));
  const std::string text = sim::ReadFile(PluginFile(PresetFileName(4)));
  EXPECT_TRUE(text.starts_with("{\"config\":{")) << text.substr(0, 40);
  EXPECT_TRUE(text.ends_with("\"name\":\"new\"}" + kEndOfLine));
  // One entry in the folder means the save left no temporary file beside the preset.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.PluginsFolder()), {}), 1);
}

TEST_F(ConfigTest, LoadingAPresetReplacesTheLiveSettingsAndSavesThemWithoutTheName) {
  Config::currentConfig.zoomMul = 42.0f;
  Config::currentConfig.running.horseUpOffset = -3.0f;
  Config::SaveAsPreset(1, StringCache::Ref("Preset name"));
  const Config::UserConfig saved = Config::currentConfig;
  // The reset also writes the defaults to the settings file, so the comparisons after the load can
  // only hold if LoadPreset replaced both the live record and that file.
  Config::ResetConfig();

  EXPECT_TRUE(Config::LoadPreset(1));
  EXPECT_EQ(Config::currentConfig, saved);
  EXPECT_EQ(Settings(), nlohmann::json(saved).dump() + kEndOfLine);
  EXPECT_EQ(scratch.ReadLog(), "");
}

struct PresetFileCase {
  const char* name;
  std::string file;
  // What the menu shows for the slot.
  const char* shown;
  // False also means that the shown text is the error and that both the name lookup and the load
  // write a warning.
  bool loads;
  // Applied to a default record to build the expected one; null where the file leaves every
  // setting at its default or does not load.
  void (*change)(Config::UserConfig&);
};

void PrintTo(const PresetFileCase& c, std::ostream* out) { *out << c.name; }

// Settings a preset leaves out become defaults, and a missing name becomes the empty text. One bad
// part spoils the whole file: a readable name is not shown when the settings beside it are of the
// wrong kind, and a bad name stops the load.
const PresetFileCase kPresetFileCases[] = {
    {"OnlyAName", R"({"name": "Only a name"})", "Only a name", true, nullptr},
    {"EmptyObject", "{}", "", true, nullptr},
    {"SomeSettings", R"({"config": {"zoomMul": 3, "standing": {"interp": false}}, "name": "Z"})", "Z", true,
     [](Config::UserConfig& c) {
       c.zoomMul = 3.0f;
       c.standing.interp = false;
     }},
    {"NullFloatIsItsDefault", R"({"config": {"zoomMul": null, "compatAGO": true}, "name": "N"})", "N", true,
     [](Config::UserConfig& c) { c.compatAGO = true; }},
    {"NumbersOutOfRangeAreTheNearestTheFieldsHold",
     R"({"config": {"currentScalar": 1e20, "worldCrosshairType": 300.5, "shoulderSwapKey": -5000000000,
         "zoomMul": 3}, "name": "S"})",
     "S", true,
     [](Config::UserConfig& c) {
       // 1e20 ends at 2147483647, 300.5 at 255 and -5000000000 at -2147483648, while zoomMul
       // beside them loads as written.
       c.currentScalar = static_cast<Config::ScalarMethods>(std::numeric_limits<std::int32_t>::max());
       c.worldCrosshairType = static_cast<Config::CrosshairType>(255);
       c.shoulderSwapKey = std::numeric_limits<std::int32_t>::min();
       c.zoomMul = 3.0f;
     }},
    {"WrongKindInTheSettings", R"({"config": {"enableInterp": 1}, "name": "Readable"})", "Error loading file", false,
     nullptr},
    {"NameNotAString", R"({"name": 5})", "Error loading file", false, nullptr},
    {"SettingsNotAnObject", R"({"config": null, "name": "x"})", "Error loading file", false, nullptr},
    {"NotJson", "name = x", "Error loading file", false, nullptr},
    {"EmptyFile", "", "Error loading file", false, nullptr},
};

class PresetFile : public ConfigTest, public testing::WithParamInterface<PresetFileCase> {};

TEST_P(PresetFile, ShowsItsNameAndLoadsOrIsAnErrorThatLeavesTheSettings) {
  const PresetFileCase& c = GetParam();
  sim::WriteFile(PluginFile(PresetFileName(3)), c.file);
  // No case mentions this key. A load that succeeds has to put it back to its default, and one
  // that fails has to leave the 9.
  Config::currentConfig.fovInterpDurationSecs = 9.0f;
  const Config::UserConfig before = Config::currentConfig;

  EXPECT_STREQ(Config::GetPresetNameAtIndex(3).Data(), c.shown);
  EXPECT_EQ(Config::currentConfig, before) << "reading the name leaves the settings";
  EXPECT_EQ(Config::LoadPreset(3), c.loads);
  const std::string log = scratch.ReadLog();
  if (c.loads) {
    Config::UserConfig expected;
    if (c.change != nullptr) c.change(expected);
    EXPECT_EQ(Config::currentConfig, expected);
    EXPECT_EQ(Settings(), nlohmann::json(expected).dump() + kEndOfLine);
    EXPECT_EQ(log, "");
  } else {
    EXPECT_EQ(Config::currentConfig, before);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    const std::string warning = "Failed to load preset config! Error message: <3> [json.exception.";
    // One line from GetPresetNameAtIndex and one from LoadPreset, since each reads the file for
    // itself.
    ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_TRUE(log.starts_with(warning)) << log;
    // The leading line break makes this match the second warning, as the first one opens the log.
    EXPECT_NE(log.find("\n" + warning), std::string::npos) << log;
  }
  EXPECT_EQ(sim::ReadFile(PluginFile(PresetFileName(3))), c.file) << "no operation but a save writes a preset";
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetFile, testing::ValuesIn(kPresetFileCases),
                         [](const testing::TestParamInfo<PresetFileCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, ANameThatIsNotUtf8IsSavedWithReplacementCharactersOverTheOldPreset) {
  Config::SaveAsPreset(1, StringCache::Ref("Old"));
  // Set after the first save, so finding 77 at the end shows that the second save replaced the old
  // preset.
  Config::currentConfig.zoomMul = 77.0f;

  EXPECT_STREQ(Config::SaveAsPreset(1, StringCache::Ref("Bad\xFF\xC3Name")).Data(), "");
  // Each bad byte becomes U+FFFD, written EF BF BD. C3 would open a two-byte character, but the N
  // after it cannot continue one, so C3 alone is replaced and the N stays.
  EXPECT_STREQ(Config::GetPresetNameAtIndex(1).Data(), "Bad\xEF\xBF\xBD\xEF\xBF\xBDName");
  Config::ResetConfig();
  EXPECT_TRUE(Config::LoadPreset(1));
  EXPECT_EQ(Config::currentConfig.zoomMul, 77.0f);
}

}  // namespace
