// Every key of the in-game menu through the natives, as the menu script runs them: each getter reads
// its own field, each setter writes exactly its field (or its member of ten groups) and saves the whole
// settings file once, and every kind of miss leaves the record and the file alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include "hooks/virtual_table_swap.h"
#include "render/d3d_context.h"
#include "sim/file_replacements.h"
#include "sim/scratch_directory.h"
#include "unit/menu/menu_fixture.h"
#include "unit/menu/setting_key_list.h"

namespace {

using test::AllSettingKeys;
using test::SettingKey;
using test::ValueType;

// Fixture of the key tests. Its helpers treat the live settings as one JSON record, so a test
// compares every field at once, including those its key has no business touching. A test brings
// the record into a known state, runs a native through `menu`, then looks at three things: the
// record, the number of saves and the text of the file.
class SettingKeys : public test::RegisteredMenuTest {
 protected:
  // Replaces the whole record in memory without saving, so a test can prepare its state without
  // adding to the save count.
  static void SetLive(const nlohmann::json& record) { Config::currentConfig = record.get<Config::UserConfig>(); }

  // Picks the keys of one type in one direction: with `getters` true those that can be read,
  // otherwise those that can be written. A key with both directions shows up in both lists.
  static std::vector<SettingKey> KeysOf(ValueType type, bool getters) {
    std::vector<SettingKey> keys;
    for (const SettingKey& key : AllSettingKeys())
      if (key.type == type && (getters ? key.get : key.set)) keys.push_back(key);
    return keys;
  }

  // Runs the setter of `key` and checks that the live record became `expected` and was saved whole,
  // once, by replacing the settings file.
  template <typename Set>
  void ExpectSaved(const std::string& key, Set set, const nlohmann::json& expected) {
    // Copied before the setter runs, because Live() afterwards shows only the new state and the
    // failure message needs both.
    const nlohmann::json before = Live();
    set();
    // The whole record is compared, so a setter that writes its own field and a second one fails
    // as well. On failure the message shows two JSON patches, what changed and what should have
    // changed.
    EXPECT_EQ(Live(), expected) << key << " changed " << nlohmann::json::diff(before, Live()).dump()
                                << " instead of " << nlohmann::json::diff(before, expected).dump();
    // Take() hands out the count and starts it again, which is why each call in a loop can expect
    // exactly 1.
    EXPECT_EQ(saves.Take(), 1) << key;
    EXPECT_EQ(sim::ReadFile(SettingsFile()), SavedText()) << key;
  }

  // Takes the record by value, so the caller's copy stays as it was. A pointer that leads to no
  // existing member would add one here, and the comparison with the live record would then fail,
  // so a misspelt field in the key list does not go unnoticed.
  static nlohmann::json With(nlohmann::json record, const std::string& field, const nlohmann::json& value) {
    record[nlohmann::json::json_pointer(field)] = value;
    return record;
  }

  sim::FileReplacements saves{SettingsFile()};
};

TEST(SettingKeyList, HoldsEachTablesKeys) {
  // Counts keys by value type and direction, with true for getters. Adding the bools `get` and
  // `set` adds 0 or 1.
  std::map<std::pair<ValueType, bool>, int> tableSizes;
  for (const SettingKey& key : AllSettingKeys()) {
    tableSizes[{key.type, true}] += key.get;
    tableSizes[{key.type, false}] += key.set;
  }
  EXPECT_EQ(AllSettingKeys().size(), 310u);
  // The getters add up to 7 + 72 + 214 + 1 = 294 and the setters to 7 + 71 + 230 + 1 = 309. Of the
  // 310 keys, 16 therefore have no getter and one has no setter. A key added to the menu has to be
  // added to the list and to these numbers.
  const std::map<std::pair<ValueType, bool>, int> expected = {
      {{ValueType::String, true}, 7}, {{ValueType::Bool, true}, 72}, {{ValueType::Float, true}, 214},
      {{ValueType::Int, true}, 1},    {{ValueType::String, false}, 7}, {{ValueType::Bool, false}, 71},
      {{ValueType::Float, false}, 230}, {{ValueType::Int, false}, 1}};
  EXPECT_EQ(tableSizes, expected);
}

TEST_F(SettingKeys, EachFloatGetterReadsItsOwnField) {
  // Every float field a value of its own: a getter that read another field would read another value.
  nlohmann::json flat = Live().flatten();
  // Counts 1000.5, 1001.5 and so on. A float holds these halves exactly, so they survive the way
  // through JSON's double and back, and the test can compare with plain equality.
  float next = 1000.5f;
  for (auto& [field, value] : flat.items())
    if (value.is_number_float()) value = next++;
  SetLive(flat.unflatten());
  // `flat` is an object whose member names are the JSON pointers themselves, so `key.field` serves
  // as a plain name here.
  for (const SettingKey& key : KeysOf(ValueType::Float, true))
    EXPECT_EQ(menu.GetFloat(key.key), flat[key.field].get<float>()) << key.key;
}

TEST_F(SettingKeys, EachBoolGetterReadsItsOwnField) {
  const nlohmann::json flat = Live().flatten();
  for (const SettingKey& key : KeysOf(ValueType::Bool, true)) {
    if (key.field.empty()) continue;  // "D3DHooked"
    // Both values are needed: a getter that returned a constant would pass one of the two rounds.
    for (const bool value : {true, false}) {
      // This field alone holds the value; every other bool field holds the other.
      nlohmann::json record = flat;
      for (auto& [field, stored] : record.items())
        if (stored.is_boolean()) stored = field == key.field ? value : !value;
      SetLive(record.unflatten());
      EXPECT_EQ(menu.GetBool(key.key), value) << key.key;
    }
  }
}

TEST_F(SettingKeys, TheIntGetterReadsTheShoulderSwapKey) {
  // -1 is also what the int getter answers for an unknown key, so this line alone would not prove
  // that the key was found. The 57 below does.
  EXPECT_EQ(menu.GetInt("ShoulderSwapKeyCode"), -1);
  Config::currentConfig.shoulderSwapKey = 57;
  EXPECT_EQ(menu.GetInt("ShoulderSwapKeyCode"), 57);
}

TEST_F(SettingKeys, EachEnumerationGetterNamesItsOwnFieldsValue) {
  // The six method fields each get a different method, so a getter wired to a neighbouring field
  // returns the wrong name.
  Config::UserConfig& live = Config::currentConfig;
  live.currentScalar = Config::ScalarMethods::quadraticEaseIn;
  live.separateZScalar = Config::ScalarMethods::cubicEaseOut;
  live.separateLocalScalar = Config::ScalarMethods::quarticEaseInOut;
  live.offsetScalar = Config::ScalarMethods::sineEaseIn;
  live.zoomScalar = Config::ScalarMethods::circularEaseOut;
  live.fovScalar = Config::ScalarMethods::exponentialEaseInOut;
  live.worldCrosshairType = Config::CrosshairType::Dot;
  EXPECT_EQ(menu.GetString("InterpolationMethod"), "quadraticEaseIn");
  EXPECT_EQ(menu.GetString("SeparateZInterpMethod"), "cubicEaseOut");
  EXPECT_EQ(menu.GetString("SepLocalInterpMethod"), "quarticEaseInOut");
  EXPECT_EQ(menu.GetString("OffsetTransitionMethod"), "sineEaseIn");
  EXPECT_EQ(menu.GetString("ZoomTransitionMethod"), "circularEaseOut");
  EXPECT_EQ(menu.GetString("FOVTransitionMethod"), "exponentialEaseInOut");
  EXPECT_EQ(menu.GetString("WorldCrosshairType"), "Dot");
}

TEST_F(SettingKeys, EachPlainSetterWritesExactlyItsFieldAndSavesOnce) {
  // Goes down by one after every float key (-777.25, -778.25, ...), so no two setters write the
  // same number and a write to an earlier key's field shows up. The quarters are exact in a float.
  float value = -777.25f;
  for (const SettingKey& key : AllSettingKeys()) {
    // Group keys write ten fields and string keys take names, so both have tests of their own.
    if (!key.set || key.group || key.type == ValueType::String) continue;
    // Taken anew for each key, because the record keeps what the earlier setters wrote.
    const nlohmann::json before = Live();
    switch (key.type) {
      case ValueType::Float:
        ExpectSaved(key.key, [&] { menu.SetFloat(key.key, value); }, With(before, key.field, value));
        value -= 1.0f;
        break;
      case ValueType::Bool: {
        // The opposite of the stored value, since writing an equal one would leave the record as
        // it was whichever field the setter reached.
        const bool flipped = !before[nlohmann::json::json_pointer(key.field)].get<bool>();
        ExpectSaved(key.key, [&] { menu.SetBool(key.key, flipped); }, With(before, key.field, flipped));
        break;
      }
      case ValueType::Int:
        ExpectSaved(key.key, [&] { menu.SetInt(key.key, 4242); }, With(before, key.field, 4242));
        break;
      case ValueType::String:
        break;
    }
  }
}

TEST_F(SettingKeys, EachEnumerationSetterStoresTheNamedValueAndSavesOnce) {
  for (const SettingKey& key : KeysOf(ValueType::String, false)) {
    const bool crosshair = key.key == "WorldCrosshairType";
    const char* name = crosshair ? "Dot" : "quarticEaseOut";
    // The record stores an enumeration as its number: 2 for "Dot", 8 for "quarticEaseOut".
    const int value = crosshair ? 2 : 8;
    ExpectSaved(key.key, [&] { menu.SetString(key.key, name); }, With(Live(), key.field, value));
    // Reading the name back shows that getter and setter agree on name and number.
    EXPECT_EQ(menu.GetString(key.key), name);
  }
}

TEST_F(SettingKeys, EachGroupKeyWritesItsMemberOfTheTenGroupsAndSavesOnce) {
  float value = 30.0f;
  for (const SettingKey& key : KeysOf(ValueType::Float, false)) {
    if (!key.group) continue;
    nlohmann::json expected = Live();
    // The two parts join into one pointer: "/" + "standing" + "/sideOffset" gives
    // "/standing/sideOffset". All ten members are expected to change with a single save.
    for (const std::string& group : test::GroupKeyGroups())
      expected[nlohmann::json::json_pointer("/" + group + key.field)] = value;
    ExpectSaved(key.key, [&] { menu.SetFloat(key.key, value); }, expected);
    value += 1.0f;
  }
}

TEST_F(SettingKeys, AGroupKeyReachesTheBowAimMembersThatOtherKeysRead) {
  // Remembered before the write, because the werewolf group is not among the ten and has to keep
  // its value. The same goes for the 25 of the horse bow aim below.
  const float werewolfSide = Config::currentConfig.werewolf.sideOffset;
  menu.SetFloat("Group:SideOffset", 30.0f);
  EXPECT_EQ(menu.GetFloat("Standing:SideOffset"), 30.0f);
  EXPECT_EQ(menu.GetFloat("Dragon:SideOffset"), 30.0f);
  EXPECT_EQ(menu.GetFloat("Bowaim:SideOffset"), 30.0f);
  EXPECT_EQ(menu.GetFloat("Werewolf:SideOffset"), werewolfSide);
  EXPECT_EQ(menu.GetFloat("BowaimHorse:SideOffset"), 25.0f);
  menu.SetFloat("GroupCombat:Melee:ZoomOffset", -12.5f);
  EXPECT_EQ(menu.GetFloat("BowaimSneak:ZoomOffset"), -12.5f);
  menu.SetFloat("GroupCombat:Ranged:UpOffset", 4.0f);
  EXPECT_EQ(Config::currentConfig.bowAim.combatRangedUpOffset, 4.0f);
}

// Whatever the menu sends is stored as it is: the bits of the number, no clamping.
TEST_F(SettingKeys, AFloatIsStoredAndReadBackBitForBit) {
  // Values that a clamp, a check for finite numbers or a detour through text could change.
  for (const float value : {300.0f, -0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::max()}) {
    menu.SetFloat("ArrowArcColorA", value);
    const float stored = Config::currentConfig.arrowArcColor.a;
    const float read = menu.GetFloat("ArrowArcColorA");
    // Compared as bytes because == would mislead twice: a NaN never equals itself, and -0.0 equals
    // 0.0.
    EXPECT_EQ(std::memcmp(&stored, &value, sizeof value), 0) << value;
    EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << value;
  }
  menu.SetFloat("CameraDistanceClampXMin", 100.0f);
  EXPECT_EQ(Config::currentConfig.cameraDistanceClampXMin, 100.0f) << "above the maximum, without complaint";
}

TEST_F(SettingKeys, ASetterSavesAlsoWhenTheValueIsUnchanged) {
  // Each call below writes what the record already holds, so the expected record is the one from
  // before. Only the save count and the file show that the setter ran.
  const nlohmann::json unchanged = Live();
  ExpectSaved("ZoomMul", [&] { menu.SetFloat("ZoomMul", Config::currentConfig.zoomMul); }, unchanged);
  ExpectSaved("DrawArrowArc", [&] { menu.SetBool("DrawArrowArc", false); }, unchanged);
  ExpectSaved("ShoulderSwapKeyCode", [&] { menu.SetInt("ShoulderSwapKeyCode", -1); }, unchanged);
  ExpectSaved("ZoomTransitionMethod", [&] { menu.SetString("ZoomTransitionMethod", "linear"); }, unchanged);
}

// One name sent to one enumeration key. `name` becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct NameCase {
  const char* name;
  const char* key;
  const char* value;
  int stored;  // -1: the name is ignored
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes. It
// has to stay in the namespace of NameCase.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class EnumerationNames : public SettingKeys, public testing::WithParamInterface<NameCase> {};

// A name is the whole name, case and all; any other text changes nothing and writes nothing.
TEST_P(EnumerationNames, AreFoundExactlyOrIgnoredWithoutASave) {
  const NameCase& c = GetParam();
  // Differs from the results 0 and 21 of the method cases, so a stored method is visible. The
  // "Skyrim" case writes 1 over an equal 1, and there only the save count tells a found name from
  // an ignored one.
  Config::currentConfig.currentScalar = Config::ScalarMethods::cubicEaseIn;
  Config::currentConfig.worldCrosshairType = Config::CrosshairType::Skyrim;
  const nlohmann::json before = Live();
  // One side has to be a std::string: == on two char pointers would compare addresses, not text.
  const std::string field = c.key == std::string("WorldCrosshairType") ? "/worldCrosshairType" : "/currentScalar";
  menu.SetString(c.key, c.value);
  if (c.stored < 0) {
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(saves.Take(), 0);
    // The test starts without a settings file and a save creates it, so its absence confirms the
    // count of 0.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  } else {
    EXPECT_EQ(Live(), With(before, field, c.stored));
    EXPECT_EQ(saves.Take(), 1);
  }
}

// The method names cover both ends of the table, 0 and 21. The ignored ones differ by case, by a
// missing or an added character, or belong to the other enumeration: "Dot" is no method and
// "linear" no crosshair type.
INSTANTIATE_TEST_SUITE_P(
    Names, EnumerationNames,
    testing::Values(NameCase{"Linear", "InterpolationMethod", "linear", 0},
                    NameCase{"LastMethod", "InterpolationMethod", "exponentialEaseInOut", 21},
                    NameCase{"CapitalisedMethod", "InterpolationMethod", "Linear", -1},
                    NameCase{"NoSuchMethod", "InterpolationMethod", "cubic", -1},
                    NameCase{"MethodWithTrailingBlank", "InterpolationMethod", "linear ", -1},
                    NameCase{"EmptyMethod", "InterpolationMethod", "", -1},
                    NameCase{"CrosshairTypeName", "InterpolationMethod", "Dot", -1},
                    NameCase{"Dot", "WorldCrosshairType", "Dot", 2},
                    NameCase{"Skyrim", "WorldCrosshairType", "Skyrim", 1},
                    NameCase{"LowerCaseDot", "WorldCrosshairType", "dot", -1},
                    NameCase{"MethodNameAsCrosshair", "WorldCrosshairType", "linear", -1}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(SettingKeys, AnEmptyNameHandleIsIgnored) {
  // A string value without text, as opposed to the "" of the EmptyMethod case. It goes through the
  // native's own name because the value has to be built by hand.
  menu.Set("Tavrune_SetStringConfig", sim::ScriptValue::String("InterpolationMethod"), sim::ScriptValue::EmptyString());
  EXPECT_EQ(Config::currentConfig.currentScalar, Config::ScalarMethods::sineEaseIn);
  EXPECT_EQ(saves.Take(), 0);
}

// A hand-edited settings file can bring in any number: it reads as the camera treats it and stays.
TEST_F(SettingKeys, AStoredValueOutsideItsNameTableReadsAsTheFallbackAndIsKept) {
  // The last method is 21, so 22 is the first number past the table, and -1 below lies just before
  // it.
  Config::currentConfig.currentScalar = static_cast<Config::ScalarMethods>(22);
  Config::currentConfig.fovScalar = static_cast<Config::ScalarMethods>(-1);
  EXPECT_EQ(menu.GetString("InterpolationMethod"), "linear");
  EXPECT_EQ(menu.GetString("FOVTransitionMethod"), "linear");
  EXPECT_EQ(static_cast<int>(Config::currentConfig.currentScalar), 22);
  // 1 and 2 have names, so 0 and 3 are their direct neighbours. An unnamed crosshair type reads as
  // an empty string, while an unnamed method reads as "linear".
  for (const int stored : {0, 3, 255}) {
    Config::currentConfig.worldCrosshairType = static_cast<Config::CrosshairType>(stored);
    EXPECT_EQ(menu.GetString("WorldCrosshairType"), "") << stored;
  }
  EXPECT_EQ(saves.Take(), 0);
}

// A swap chain as the game's renderer holds one, its table in read-only memory.
using PresentFunction = long (*)(void*, unsigned, unsigned);
long GamesPresent(void*, unsigned, unsigned) { return 0; }
long RenderingsPresent(void*, unsigned, unsigned) { return 0; }
// Present sits in slot 8, the slot the test swaps below. The eight before it are never called and
// can stay null.
const PresentFunction kSwapChainTable[] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, GamesPresent};
// Laid out like an object with virtual functions: its first member points to the table, which is
// where the swap looks for it.
struct GameSwapChain {
  const PresentFunction* table = kSwapChainTable;
};

// Rendering comes up as a successful start leaves it (Present swapped, the hook's flag raised) and goes
// down through the render shutdown.
TEST_F(SettingKeys, D3DHookedReadsWhetherRenderingIsUpAndTouchesNothing) {
  const nlohmann::json before = Live();
  EXPECT_FALSE(menu.GetBool("D3DHooked")) << "no context before rendering comes up";
  GameSwapChain swapChain;
  const Hooks::SlotMap present{{8, reinterpret_cast<std::uint64_t>(&RenderingsPresent)}};
  Render::presentHook = std::make_unique<Hooks::VirtualTableSwap>(reinterpret_cast<std::uint64_t>(&swapChain),
                                                                  present, &Render::originalsPresent);
  // Without a successful swap the rest would not describe rendering that is up, so the test ends
  // here.
  ASSERT_TRUE(Render::presentHook->Hook());
  Render::hooked.store(true);
  EXPECT_TRUE(menu.GetBool("D3DHooked"));
  Render::Shutdown();
  EXPECT_FALSE(menu.GetBool("D3DHooked")) << "after render shutdown";
  // The hook and the saved originals are globals that outlive this test, while the hook was given
  // the address of the local `swapChain`. They are emptied before that object goes.
  Render::presentHook.reset();
  Render::originalsPresent.clear();
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(saves.Take(), 0);
}

// --- Misses ----------------------------------------------------------------------------------------------

class Misses : public SettingKeys {
 protected:
  // Prepares a saved file and takes a snapshot that the destructor compares with. The order
  // matters: the file has to exist before its time can be set back, and the count is cleared after
  // the save made here.
  Misses() {
    // A stored -1 would hide a miss of the int getter.
    Config::currentConfig.shoulderSwapKey = 5;
    Config::SaveCurrentConfig();
    // A month ago, as far as the file system keeps it.
    std::filesystem::last_write_time(SettingsFile(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(30 * 24));
    oldTime = std::filesystem::last_write_time(SettingsFile());
    saves.Take();
    saved = sim::ReadFile(SettingsFile());
    before = Live();
  }
  // Runs after each test of this fixture, so a test only has to send its misses. The old file time
  // also reveals a rewrite with identical text, which comparing the contents would not.
  ~Misses() override {
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(saves.Take(), 0);
    EXPECT_EQ(sim::ReadFile(SettingsFile()), saved);
    EXPECT_EQ(std::filesystem::last_write_time(SettingsFile()), oldTime);
  }

  // The natives of these types, run with the key: the miss result from each getter, nothing from each
  // setter.
  void ExpectMissesIn(const sim::ScriptValue& key, const std::vector<ValueType>& types, const std::string& label) {
    for (const ValueType type : types) {
      switch (type) {
        case ValueType::String:
          EXPECT_EQ(menu.GetString(key), "") << label;
          // One valid method and one valid crosshair type, so a key that wrongly matched either
          // kind would get a name it accepts.
          menu.Set("Tavrune_SetStringConfig", key, sim::ScriptValue::String("quinticEaseIn"));
          menu.Set("Tavrune_SetStringConfig", key, sim::ScriptValue::String("Dot"));
          break;
        case ValueType::Bool:
          EXPECT_FALSE(menu.GetBool(key)) << label;
          // Both values are sent, since one of them would equal the stored one and leave the
          // record unchanged.
          menu.Set("Tavrune_SetBoolConfig", key, sim::ScriptValue::Bool(true));
          menu.Set("Tavrune_SetBoolConfig", key, sim::ScriptValue::Bool(false));
          break;
        case ValueType::Float:
          EXPECT_EQ(menu.GetFloat(key), 0.0f) << label;
          menu.Set("Tavrune_SetFloatConfig", key, sim::ScriptValue::Float(4321.0f));
          break;
        case ValueType::Int:
          EXPECT_EQ(menu.GetInt(key), -1) << label;
          menu.Set("Tavrune_SetIntConfig", key, sim::ScriptValue::Int(77));
          break;
      }
    }
  }

  inline static const std::vector<ValueType> kEveryType = {ValueType::String, ValueType::Bool, ValueType::Float,
                                                           ValueType::Int};
  std::filesystem::file_time_type oldTime;
  std::string saved;
  nlohmann::json before;
};

TEST_F(Misses, AKeyOfOneValueTypeMissesEveryNativeOfTheOthers) {
  for (const SettingKey& key : AllSettingKeys()) {
    std::vector<ValueType> others;
    for (const ValueType type : kEveryType)
      if (type != key.type) others.push_back(type);
    // A key is sent to the natives of the three other types, so no native may find a key in
    // another type's table.
    ExpectMissesIn(sim::ScriptValue::String(key.key), others, key.key);
  }
}

TEST_F(Misses, AKeyOfTheOtherDirectionMisses) {
  // "D3DHooked" can only be read, so setting it has to change nothing and save nothing. The group
  // keys below are the reverse case and read as the miss value 0.
  menu.SetBool("D3DHooked", true);
  for (const SettingKey& key : AllSettingKeys()) {
    if (!key.group) continue;
    EXPECT_EQ(menu.GetFloat(key.key), 0.0f) << key.key;
  }
}

// The comparison is made on the whole text the handle holds.
TEST_F(Misses, AKeyThatIsNotExactlyAListedKeyMissesEveryNative) {
  // Near misses of real keys: changed case, a blank before or after, one character short or long,
  // a mere prefix, a trailing newline. A comparison that trimmed, folded case or matched prefixes
  // would find some of them.
  for (const char* key : {"standing:sideoffset", "STANDING:SIDEOFFSET", "Standing:SideOffset ", " Standing:SideOffset",
                          "Standing:SideOffse", "Standing:SideOffsetX", "Standing", "ZoomMul\n", "zoommul",
                          "BowAim:SideOffset", "InterpBowaim", "d3dhooked", "interpolationmethod", ""})
    ExpectMissesIn(sim::ScriptValue::String(key), kEveryType, key);
}

TEST_F(Misses, AnEmptyKeyHandleOrAKeyThatIsNoStringMissesEveryNative) {
  // Three ways to send no text at all: a string value without content, a value of another type,
  // and none. Each has to end in the ordinary miss result of every native.
  ExpectMissesIn(sim::ScriptValue::EmptyString(), kEveryType, "an empty handle");
  ExpectMissesIn(sim::ScriptValue::Int(3), kEveryType, "an Int key");
  ExpectMissesIn(sim::ScriptValue::None(), kEveryType, "a None key");
}

}  // namespace
