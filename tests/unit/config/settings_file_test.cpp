/*
 * Covers the settings file in both directions: how ReadConfigFile turns JSON text into
 * Config::currentConfig, and what SaveCurrentConfig and ResetConfig write back. Most loads follow
 * one pattern: write a bone list and a settings text into the scratch folder, read, then compare
 * the live record with a default record that a small function has altered. A load that fails
 * leaves the complete defaults in memory and on disk, with one line in the log. Later tests go
 * round the loop from record to text and back, clearing the live record in between so that the
 * values can come only from the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;
using test::kEndOfLine;

// Ends inside the library's exception tag, so it matches whichever JSON exception caused the
// failure.
constexpr const char* kLoadFailure = "Failed to load user config! Loading Defaults. Error message: - [json.exception.";

// Keys at every level of nesting in the order of the text, each level in byte order.
void ExpectKeysInByteOrder(const nlohmann::ordered_json& object) {
  // Holds the keys of this level only; nested objects are checked by the recursive call, each with
  // a list of its own.
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) {
    keys.push_back(key);
    if (value.is_object()) ExpectKeysInByteOrder(value);
  }
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << object.dump();
}

TEST_F(ConfigTest, AMissingSettingsFileIsCreatedAsOneLineOfTheDefaultsInByteOrder) {
  // Comes before ReadConfigFile in every test that calls it; tests that only save or reset do
  // without.
  WriteBoneList();
  Config::ReadConfigFile();

  EXPECT_EQ(Config::currentConfig, Config::UserConfig());
  const std::string text = Settings();
  // zoomScalar is the last key in byte order, so the ending checks the order and the line end
  // together.
  ASSERT_TRUE(text.ends_with("\"zoomScalar\":0}" + kEndOfLine)) << text;
  // The line end has to be cut off first, or the search for white space below would find it.
  const std::string line = text.substr(0, text.size() - kEndOfLine.size());
  EXPECT_EQ(line.find_first_of(" \t\r\n"), std::string::npos);
  // A rough bound that catches a group lost or written twice; the exact key counts follow further
  // down.
  EXPECT_GT(line.size(), 8000u);
  EXPECT_LT(line.size(), 10000u);
  EXPECT_TRUE(line.starts_with(R"({"arrowArcColor":{"a":127.0,"b":255.0,"g":255.0,"r":255.0},"bowAim":{"combatMagicFOVOffset":0.0,"combatMagicSideOffset":25.0,)"))
      << line;
  // Floats are widened to double and printed with enough digits to restore them, hence
  // 0.15000000596046448 for 0.15f. A float always shows a decimal point, as in 10000.0, while key
  // codes, methods and crosshair types are whole numbers.
  for (const char* value : {R"("minCameraFollowRate":0.15000000596046448,)", R"("maxCameraFollowRate":0.4000000059604645,)",
                            R"("separateZMinFollowRate":0.20000000298023224,)", R"("zoomInterpDurationSecs":0.10000000149011612,)",
                            R"("maxArrowPredictionRange":10000.0,)", R"("cameraDistanceClampXMin":-75.0,)",
                            R"("shoulderSwapKey":-1,)", R"("currentScalar":13,)", R"("worldCrosshairType":1,)",
                            R"("enableInterp":true,)", R"("interp":true,)"})
    EXPECT_NE(line.find(value), std::string::npos) << value;
  EXPECT_EQ(line.find("spareInt"), std::string::npos);

  // ordered_json keeps the keys as the text has them. The plain json type sorts them while parsing
  // and would hide a wrong order in the file.
  const auto written = nlohmann::ordered_json::parse(line);
  // Adding or removing a setting changes these counts, and the 67 again in the test of unknown
  // keys.
  EXPECT_EQ(written.size(), 67u);
  EXPECT_EQ(written["standing"].size(), 25u);
  ExpectKeysInByteOrder(written);
  EXPECT_EQ(scratch.ReadLog(), "");
}

struct LoadCase {
  const char* name;
  std::string file;
  // False means the file is rewritten with the defaults and one line goes to the log.
  bool loads;
  // What the loaded record holds beyond the defaults.
  void (*change)(Config::UserConfig&);
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// Conversion is lenient in one direction: true becomes 1 in a float or key code, but a number
// never becomes a switch, and true is refused for a method. Missing parts differ too: a group
// fills its gaps from its own defaults, while a color fills them with zero, so {"r": 10, "a": 20}
// does not keep the default 255 for green. The failing cases that start with a valid zoomMul of 3
// still expect its default, because a failed load keeps nothing it had already read.
const LoadCase kLoadCases[] = {
    {"EmptyObject", "{}", true, nullptr},
    {"OneKey", R"({"zoomMul": 250})", true, [](Config::UserConfig& c) { c.zoomMul = 250.0f; }},
    {"WhiteSpaceAndAnyKeyOrder", "\r\n{ \"zoomMul\" :\n2.5 ,\t\"enableInterp\": false }\r\n", true,
     [](Config::UserConfig& c) {
       c.zoomMul = 2.5f;
       c.enableInterp = false;
     }},
    {"TextAfterTheObjectIsNotRead", R"({"zoomMul": 3} and more // text)", true,
     [](Config::UserConfig& c) { c.zoomMul = 3.0f; }},
    {"UnknownKeyIgnored", R"({"unknownKey": [1, 2], "compatIC": true})", true,
     [](Config::UserConfig& c) { c.compatIC = true; }},
    {"TrueAsAFloatIsOne", R"({"minCameraFollowDistance": true})", true,
     [](Config::UserConfig& c) { c.minCameraFollowDistance = 1.0f; }},
    {"FalseAsAFloatIsZero", R"({"zoomMul": false})", true, [](Config::UserConfig& c) { c.zoomMul = 0.0f; }},
    {"MethodOutOfRangeKept", R"({"currentScalar": 25, "zoomScalar": -1})", true,
     [](Config::UserConfig& c) {
       // 25 and -1 name no method, yet both fit the field and are kept as they are. Only numbers
       // the field cannot hold are moved.
       c.currentScalar = static_cast<Config::ScalarMethods>(25);
       c.zoomScalar = static_cast<Config::ScalarMethods>(-1);
     }},
    {"MethodFractionCutTowardZero", R"({"fovScalar": 3.9})", true,
     [](Config::UserConfig& c) { c.fovScalar = Config::ScalarMethods::quadraticEaseInOut; }},
    {"CrosshairTypeZero", R"({"worldCrosshairType": 0})", true,
     [](Config::UserConfig& c) { c.worldCrosshairType = static_cast<Config::CrosshairType>(0); }},
    {"KeyCodeFractionCutTowardZero", R"({"shoulderSwapKey": -2.9})", true,
     [](Config::UserConfig& c) { c.shoulderSwapKey = -2; }},
    {"KeyCodeTrueIsOne", R"({"shoulderSwapKey": true})", true, [](Config::UserConfig& c) { c.shoulderSwapKey = 1; }},
    {"EmptyColorIsAllZero", R"({"arrowArcColor": {}})", true,
     [](Config::UserConfig& c) { c.arrowArcColor = Config::Color(); }},
    {"ColorChannelsMissingAreZero", R"({"arrowArcColor": {"r": 10, "a": 20}})", true,
     [](Config::UserConfig& c) { c.arrowArcColor = Config::Color(10.0f, 0.0f, 0.0f, 20.0f); }},
    {"EmptyGroupIsTheGroupDefault", R"({"standing": {}})", true, nullptr},
    {"GroupKeysMissingAreGroupDefaults", R"({"walking": {"upOffset": 3, "interp": false}})", true,
     [](Config::UserConfig& c) {
       // Just these two differ from the defaults of walking; the other keys of the group need not
       // be in the file.
       c.walking.upOffset = 3.0f;
       c.walking.interp = false;
     }},
    {"NullFloatIsItsDefault", R"({"zoomMul": null, "zoomScalar": 3, "standing": {"sideOffset": null, "upOffset": 7}})",
     true,
     [](Config::UserConfig& c) {
       // 3 is the position of quadraticEaseInOut when counted from linear at 0. The two nulls
       // beside it leave their floats at the defaults without failing the load.
       c.zoomScalar = Config::ScalarMethods::quadraticEaseInOut;
       c.standing.upOffset = 7.0f;
     }},
    {"NullColorChannelIsZero", R"({"arrowArcColor": {"r": 1, "g": null}})", true,
     [](Config::UserConfig& c) { c.arrowArcColor = Config::Color(1.0f, 0.0f, 0.0f, 0.0f); }},
    {"NumberForABoolFails", R"({"zoomMul": 3, "enableInterp": 1})", false, nullptr},
    {"NumberForABoolInAGroupFails", R"({"zoomMul": 3, "bowAim": {"interp": 0}})", false, nullptr},
    {"TrueForAMethodFails", R"({"currentScalar": true})", false, nullptr},
    {"TextForAFloatFails", R"({"zoomMul": "500"})", false, nullptr},
    {"NullForABoolFails", R"({"enableInterp": null})", false, nullptr},
    {"NumberForAGroupFails", R"({"standing": 5})", false, nullptr},
    {"NullForAGroupFails", R"({"standing": null})", false, nullptr},
    {"NullForAColorFails", R"({"arrowArcColor": null})", false, nullptr},
    {"TopLevelArrayFails", "[]", false, nullptr},
    {"TopLevelNumberFails", "5", false, nullptr},
    {"EmptyFileFails", "", false, nullptr},
    {"MalformedFails", R"({"zoomMul": 3)", false, nullptr},
    {"CommentFails", "// settings\n{}", false, nullptr},
};

class SettingsLoad : public ConfigTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, LoadsTheFileOrFallsBackToTheDefaultsAndRewritesThem) {
  const LoadCase& c = GetParam();
  WriteBoneList();
  WriteSettings(c.file);
  Config::ReadConfigFile();

  // Starts from the defaults, which is also the whole expectation for a file that fails.
  Config::UserConfig expected;
  if (c.change != nullptr) c.change(expected);
  EXPECT_EQ(Config::currentConfig, expected);
  if (c.loads) {
    EXPECT_EQ(Settings(), c.file) << "a successful load does not rewrite the file";
    EXPECT_EQ(scratch.ReadLog(), "");
  } else {
    // The broken text is gone after a failed load, so the next start reads a valid file.
    EXPECT_EQ(Settings(), DefaultSettingsText());
    const std::string log = scratch.ReadLog();
    EXPECT_TRUE(log.starts_with(kLoadFailure)) << log;
    // Counts line breaks, to make sure one failure is reported once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// A number beyond what an integer or enumeration field holds.
struct OutOfRangeCase {
  const char* name;
  const char* key;
  // Kept as text because the spelling selects the parser's number type: 2147483648 is read as a
  // whole number and 2147483648.0 as floating point, and each takes its own way into the field.
  const char* number;  // as the file spells it
  // Wide enough for the limits of both field types: the 32-bit range of key codes and methods, and
  // 0 to 255 for the crosshair type.
  std::int64_t loaded;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << c.name; }

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The fraction is cut before the range matters: 2147483647.9 becomes 2147483647 and -0.9 becomes
// 0. The largest unsigned number, 18446744073709551615, would turn into -1 if it were first cast
// to a signed 64-bit integer, so expecting the top value guards against that. The crosshair cases
// use the narrower limits, where 256 is already too large and -1 too small.
const OutOfRangeCase kOutOfRangeCases[] = {
    {.name = "KeyCodeHugeFloat", .key = "shoulderSwapKey", .number = "1e20", .loaded = kInt32Max},
    {.name = "KeyCodeHugeNegativeFloat", .key = "shoulderSwapKey", .number = "-1e300", .loaded = kInt32Min},
    {.name = "KeyCodeFloatJustAboveTheTop", .key = "shoulderSwapKey", .number = "2147483648.0", .loaded = kInt32Max},
    {.name = "KeyCodeFloatJustBelowTheBottom", .key = "shoulderSwapKey", .number = "-2147483649.0",
     .loaded = kInt32Min},
    {.name = "KeyCodeFractionAtTheTopIsCut", .key = "shoulderSwapKey", .number = "2147483647.9", .loaded = kInt32Max},
    {.name = "KeyCodeFractionAtTheBottomIsCut", .key = "shoulderSwapKey", .number = "-2147483648.9",
     .loaded = kInt32Min},
    {.name = "KeyCodeWholeNumberAboveTheTop", .key = "shoulderSwapKey", .number = "2147483648", .loaded = kInt32Max},
    {.name = "KeyCodeWholeNumberBelowTheBottom", .key = "shoulderSwapKey", .number = "-5000000000",
     .loaded = kInt32Min},
    {.name = "KeyCodeLargestUnsignedNumber", .key = "shoulderSwapKey", .number = "18446744073709551615",
     .loaded = kInt32Max},
    {.name = "MethodHugeFloat", .key = "currentScalar", .number = "1e20", .loaded = kInt32Max},
    {.name = "MethodHugeNegativeFloat", .key = "separateZScalar", .number = "-1e20", .loaded = kInt32Min},
    {.name = "MethodFractionAtTheTopIsCut", .key = "zoomScalar", .number = "2147483647.5", .loaded = kInt32Max},
    {.name = "MethodWholeNumberAboveTheTop", .key = "offsetScalar", .number = "3000000000", .loaded = kInt32Max},
    {.name = "MethodWholeNumberBelowTheBottom", .key = "fovScalar", .number = "-3000000000", .loaded = kInt32Min},
    {.name = "MethodLargestUnsignedNumber", .key = "separateLocalScalar", .number = "18446744073709551615",
     .loaded = kInt32Max},
    {.name = "CrosshairTypeFloatAboveTheTop", .key = "worldCrosshairType", .number = "300.5", .loaded = 255},
    {.name = "CrosshairTypeHugeFloat", .key = "worldCrosshairType", .number = "1e20", .loaded = 255},
    {.name = "CrosshairTypeFractionAtTheTopIsCut", .key = "worldCrosshairType", .number = "255.99", .loaded = 255},
    {.name = "CrosshairTypeWholeNumberAboveTheTop", .key = "worldCrosshairType", .number = "256", .loaded = 255},
    {.name = "CrosshairTypeLargestUnsignedNumber", .key = "worldCrosshairType", .number = "18446744073709551615",
     .loaded = 255},
    {.name = "CrosshairTypeNegativeWholeNumber", .key = "worldCrosshairType", .number = "-1", .loaded = 0},
    {.name = "CrosshairTypeNegativeFloat", .key = "worldCrosshairType", .number = "-300.5", .loaded = 0},
    {.name = "CrosshairTypeNegativeFractionIsCutToZero", .key = "worldCrosshairType", .number = "-0.9", .loaded = 0},
};

class SettingsNumberOutOfRange : public ConfigTest, public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(SettingsNumberOutOfRange, LoadsAsTheNearestValueTheFieldHoldsBesideTheOtherSettings) {
  const OutOfRangeCase& c = GetParam();
  WriteBoneList();
  // Puts the number between two ordinary settings, as in {"zoomMul": 2, "shoulderSwapKey": 1e20,
  // "enableInterp": false}, so that the test also fails if the odd number stops the rest from
  // loading.
  WriteSettings(std::string(R"({"zoomMul": 2, ")") + c.key + "\": " + c.number + R"(, "enableInterp": false})");
  Config::ReadConfigFile();

  // Compared as JSON because each case knows its field by key text alone. The library compares
  // numbers by value across its number types, so the 64-bit integer set below equals the narrower
  // one written from the record.
  nlohmann::json expected = Config::UserConfig();
  expected["zoomMul"] = 2.0;
  expected["enableInterp"] = false;
  expected[c.key] = c.loaded;
  EXPECT_EQ(nlohmann::json(Config::currentConfig), expected);
  EXPECT_EQ(scratch.ReadLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsNumberOutOfRange, testing::ValuesIn(kOutOfRangeCases),
                         [](const testing::TestParamInfo<OutOfRangeCase>& info) {
                           return std::string(info.param.name);
                         });

// A number beyond a float's range, in a float field at any depth.
struct FloatOutOfRangeCase {
  const char* name;
  std::string file;
  // Called without a null check in the test, so every case has to supply a function.
  void (*change)(Config::UserConfig&);
};

void PrintTo(const FloatOutOfRangeCase& c, std::ostream* out) { *out << c.name; }

// About 3.4028235e38. Converting a double beyond it to float is undefined in C++, so the loader
// has to limit the value before it converts.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Covers both signs, the top level, a color and a group. The last case lies just under the limit
// and has to come through unchanged, which shows that only values beyond the range are moved.
const FloatOutOfRangeCase kFloatOutOfRangeCases[] = {
    {.name = "Exponent", .file = R"({"zoomMul": 1e39})", .change = [](Config::UserConfig& c) { c.zoomMul = kFloatMax; }},
    {.name = "NegativeExponent", .file = R"({"cameraDistanceClampXMin": -4e38})",
     .change = [](Config::UserConfig& c) { c.cameraDistanceClampXMin = -kFloatMax; }},
    {.name = "LargestDouble", .file = R"({"maxArrowPredictionRange": 1.7976931348623157e308})",
     .change = [](Config::UserConfig& c) { c.maxArrowPredictionRange = kFloatMax; }},
    {.name = "ColorChannel", .file = R"({"arrowArcColor": {"r": 1e100, "g": 2}})",
     .change = [](Config::UserConfig& c) { c.arrowArcColor = Config::Color(kFloatMax, 2.0f, 0.0f, 0.0f); }},
    // The fuzzer's find, as it found it: a whole number too long for 64 bits, which the library reads
    // as a floating-point number, in a group.
    {.name = "WholeNumberTooLongForAnyIntegerInAGroup",
     .file = R"({"bowAim":{"combatMeleeZoomOffset":777777777777777777777777777777777777770},"":0})",
     .change = [](Config::UserConfig& c) { c.bowAim.combatMeleeZoomOffset = kFloatMax; }},
    {.name = "JustBelowTheLargestFloatIsNotMoved", .file = R"({"zoomMul": 3.4028234e38})",
     .change = [](Config::UserConfig& c) { c.zoomMul = 3.4028234e38f; }},
};

class SettingsFloatOutOfRange : public ConfigTest, public testing::WithParamInterface<FloatOutOfRangeCase> {};

TEST_P(SettingsFloatOutOfRange, LoadsAsTheLargestFloatOfItsSignAndSavesAndLoadsBackAsThat) {
  const FloatOutOfRangeCase& c = GetParam();
  WriteBoneList();
  WriteSettings(c.file);
  Config::ReadConfigFile();
  Config::UserConfig expected;
  c.change(expected);
  EXPECT_EQ(Config::currentConfig, expected);
  // Limiting happens in memory alone; the file keeps its large number until the next save.
  EXPECT_EQ(Settings(), c.file);

  // The second half checks that the limit itself survives the trip: the largest float is written
  // as a double, read back, and must neither overflow nor fall to a smaller value.
  Config::SaveCurrentConfig();
  // Clears the live record, so the comparison after the second read cannot pass on leftovers from
  // the first.
  Config::currentConfig = Config::UserConfig();
  Config::ReadConfigFile();
  EXPECT_EQ(Config::currentConfig, expected);
  EXPECT_EQ(scratch.ReadLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFloatOutOfRange, testing::ValuesIn(kFloatOutOfRangeCases),
                         [](const testing::TestParamInfo<FloatOutOfRangeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ConfigTest, TheLibrarysMessageFollowsTheLoadFailureText) {
  WriteBoneList();
  WriteSettings(R"({"enableInterp": 1})");
  Config::ReadConfigFile();
  const std::string log = scratch.ReadLog();
  // This wording belongs to nlohmann/json. It shows that the log passes on the library's reason
  // and not just the fixed text in front of it.
  EXPECT_NE(log.find("type must be boolean, but is number"), std::string::npos) << log;
}

TEST_F(ConfigTest, KeysTheRecordDoesNotKnowAreGoneAfterTheNextSave) {
  WriteBoneList();
  WriteSettings(R"({"unknownKey": 1, "zoomMul": 2})");
  Config::ReadConfigFile();
  Config::SaveCurrentConfig();

  const auto saved = nlohmann::json::parse(Settings());
  EXPECT_FALSE(saved.contains("unknownKey"));
  EXPECT_EQ(saved["zoomMul"], 2.0);
  // The file held one known key, and the save writes all 67, so settings absent from the file are
  // filled in.
  EXPECT_EQ(saved.size(), 67u);
}

// Every float, integer and switch takes a value of its own, so a key that is written but not read (or
// read into another field) shows.
nlohmann::json WithEveryValueChanged(nlohmann::json json, float& nextFloat, int& nextInteger) {
  // Works on its own copy, while the two counters are references shared with the recursive calls,
  // so no number is used twice across groups. Starting at -20 the first float becomes -19.9, since
  // the step is added before storing; starting at 2 the first integer is 2, since that counter
  // moves afterwards. The sum stays in float, so every value fits its field exactly and comes back
  // without rounding.
  for (auto item = json.begin(); item != json.end(); ++item) {
    nlohmann::json& value = item.value();
    if (value.is_object())
      value = WithEveryValueChanged(value, nextFloat, nextInteger);
    else if (value.is_boolean())
      value = !value.get<bool>();
    else if (value.is_number_float())
      value = nextFloat += 0.1f;
    else
      value = nextInteger++;
  }
  return json;
}

TEST_F(ConfigTest, EveryKeyReadsBackIntoTheFieldItWasWrittenFrom) {
  float nextFloat = -20.0f;
  // Integer values have to stay within 0 to 255 here, because one of them lands in the crosshair
  // type, and a larger number would be moved to 255 and break the comparison.
  int nextInteger = 2;
  const nlohmann::json changed = WithEveryValueChanged(nlohmann::json(Config::UserConfig()), nextFloat, nextInteger);
  const auto record = changed.get<Config::UserConfig>();
  // A key read into the wrong field would write that field's number under another key, and two
  // keys would differ here.
  EXPECT_EQ(nlohmann::json(record), changed);
  // Guards the check above: if reading ignored every key and writing returned its input, only this
  // line would notice the untouched defaults.
  EXPECT_NE(record, Config::UserConfig());
}

TEST_F(ConfigTest, ARecordSavedAndReadBackIsTheSameRecord) {
  // Unlike the test before, this one goes through the file on disk, so printing and parsing the
  // digits are part of the trip.
  float nextFloat = 0.3f;
  int nextInteger = 7;
  auto saved = WithEveryValueChanged(nlohmann::json(Config::UserConfig()), nextFloat, nextInteger)
                   .get<Config::UserConfig>();
  // Floats that are hard to print: the largest, the smallest above zero, a third, which no finite
  // decimal gives exactly, and a tiny negative one. They overwrite the numbered values, so they
  // have to come after the call above.
  saved.zoomMul = std::numeric_limits<float>::max();
  saved.localScalarRate = std::numeric_limits<float>::denorm_min();
  saved.minCameraFollowRate = 1.0f / 3.0f;
  saved.cameraDistanceClampXMin = -1.0e-30f;
  // A method without a name and the limits of the two other integer types, all of which have to
  // return unchanged.
  saved.currentScalar = static_cast<Config::ScalarMethods>(-1);
  saved.worldCrosshairType = static_cast<Config::CrosshairType>(255);
  saved.shoulderSwapKey = std::numeric_limits<std::int32_t>::min();
  WriteBoneList();
  Config::currentConfig = saved;
  Config::SaveCurrentConfig();

  Config::currentConfig = Config::UserConfig();
  Config::ReadConfigFile();
  EXPECT_EQ(Config::currentConfig, saved);
  EXPECT_EQ(scratch.ReadLog(), "");
}

TEST_F(ConfigTest, AFloatThatIsNotFiniteIsSavedAsNullAndReadBackAsItsDefault) {
  WriteBoneList();
  // JSON has no spelling for NaN or infinity, and the library writes null for them. Reading treats
  // a null float as its default, so one bad number costs that setting alone.
  Config::currentConfig.zoomMul = std::numeric_limits<float>::quiet_NaN();
  Config::currentConfig.standing.upOffset = std::numeric_limits<float>::infinity();
  Config::currentConfig.werewolf.sideOffset = -std::numeric_limits<float>::infinity();
  // Two ordinary settings away from their defaults show that the nulls do not make the load fail,
  // which would have reset these as well.
  Config::currentConfig.shoulderSwapKey = 42;
  Config::currentConfig.enableInterp = false;
  Config::SaveCurrentConfig();
  EXPECT_NE(Settings().find(R"("zoomMul":null)"), std::string::npos);

  Config::currentConfig = Config::UserConfig();
  Config::ReadConfigFile();
  // The three floats that were not finite are absent here because they are expected at their
  // defaults. A NaN left in the record would fail the comparison, as it does not equal itself.
  Config::UserConfig expected;
  expected.shoulderSwapKey = 42;
  expected.enableInterp = false;
  EXPECT_EQ(Config::currentConfig, expected);
  EXPECT_EQ(scratch.ReadLog(), "");
}

TEST_F(ConfigTest, ResetPutsTheDefaultsInPlaceAndSavesThem) {
  // One value at the top level, one inside a group and a whole color, so a reset that reached only
  // some of these would show.
  Config::currentConfig.zoomMul = 1.0f;
  Config::currentConfig.sitting.interpHorseback = false;
  Config::currentConfig.arrowArcColor = Config::Color(1.0f, 2.0f, 3.0f, 4.0f);
  Config::ResetConfig();
  EXPECT_EQ(Config::currentConfig, Config::UserConfig());
  EXPECT_EQ(Settings(), DefaultSettingsText());
}

TEST_F(ConfigTest, ASaveLeavesNoOtherFileBehind) {
  Config::SaveCurrentConfig();
  Config::currentConfig.zoomMul = 1.0f;
  // The first save creates the file and the second replaces it; both ways have to clean up after
  // themselves.
  Config::SaveCurrentConfig();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.PluginsFolder()))
    names.push_back(entry.path().filename().string());
  // Comparing the whole list catches a leftover under any name, and with a single entry the order
  // in which the folder is listed does not matter.
  EXPECT_EQ(names, std::vector<std::string>{"Tavrune.json"});
  EXPECT_EQ(nlohmann::json::parse(Settings())["zoomMul"], 1.0);
}

}  // namespace
