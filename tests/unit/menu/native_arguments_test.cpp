// Arguments as the host's templates take them out of the game's value records: between the numbers
// and Bool by conversion, a String only from a String, and the type's empty value from anything else.
// The script compiler normally matches the types; a value of another type must still give a defined
// result, never an undefined conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "unit/menu/menu_fixture.h"

namespace {

using test::RegisteredMenuTest;

// One call of a setter: the native's name, the settings key, the value passed in place of the
// expected type, and what the field must hold afterwards.
struct ArgumentCase {
  const char* name;
  const char* native;
  const char* key;
  sim::ScriptValue value;
  double stored;
};

// The field each key reaches, as a number.
double StoredAt(const std::string& key) {
  const Config::UserConfig& live = Config::currentConfig;
  if (key == "ZoomMul") return live.zoomMul;
  if (key == "ShoulderSwapKeyCode") return live.shoulderSwapKey;
  // A bool converts to 0 or 1. A key not named above ends up at useWorldCrosshair, so a case with
  // a new key needs its own branch here.
  return key == "DrawArrowArc" ? live.drawArrowArc : live.useWorldCrosshair;
}

// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// struct's bytes in messages.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NativeArguments : public RegisteredMenuTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(NativeArguments, ConvertAsTheHostsTemplatesDo) {
  const ArgumentCase& c = GetParam();
  // Each flag starts opposite to what its cases expect: DrawArrowArc has to become 1 and
  // UseWorldCrosshair 0. A setter that did nothing would fail.
  Config::currentConfig.drawArrowArc = false;
  Config::currentConfig.useWorldCrosshair = true;
  menu.Set(c.native, sim::ScriptValue::String(c.key), c.value);
  EXPECT_EQ(StoredAt(c.key), c.stored);
}

constexpr const char* kFloat = "Tavrune_SetFloatConfig";
constexpr const char* kInt = "Tavrune_SetIntConfig";
constexpr const char* kBool = "Tavrune_SetBoolConfig";
// What an Int gets from a float that is too large or not a number; it is also what x86's
// truncating conversion gives for those.
constexpr std::int32_t kLowestInt = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Values, NativeArguments,
    testing::Values(
        ArgumentCase{"FloatFromInt", kFloat, "ZoomMul", sim::ScriptValue::Int(-3), -3.0},
        ArgumentCase{"FloatFromBool", kFloat, "ZoomMul", sim::ScriptValue::Bool(true), 1.0},
        ArgumentCase{"FloatFromString", kFloat, "ZoomMul", sim::ScriptValue::String("2.5"), 0.0},
        ArgumentCase{"FloatFromNone", kFloat, "ZoomMul", sim::ScriptValue::None(), 0.0},
        ArgumentCase{"IntFromFloatTowardZero", kInt, "ShoulderSwapKeyCode", sim::ScriptValue::Float(-3.7f), -3},
        ArgumentCase{"IntFromFloatBeyondInt", kInt, "ShoulderSwapKeyCode", sim::ScriptValue::Float(3e9f),
                     kLowestInt},
        ArgumentCase{"IntFromNotANumber", kInt, "ShoulderSwapKeyCode",
                     sim::ScriptValue::Float(std::numeric_limits<float>::quiet_NaN()), kLowestInt},
        ArgumentCase{"IntFromLowestFloat", kInt, "ShoulderSwapKeyCode", sim::ScriptValue::Float(-2147483648.0f),
                     kLowestInt},
        ArgumentCase{"IntFromBool", kInt, "ShoulderSwapKeyCode", sim::ScriptValue::Bool(true), 1},
        ArgumentCase{"IntFromString", kInt, "ShoulderSwapKeyCode", sim::ScriptValue::String("7"), 0},
        ArgumentCase{"BoolFromInt", kBool, "DrawArrowArc", sim::ScriptValue::Int(2), 1},
        ArgumentCase{"BoolFromSmallFloat", kBool, "DrawArrowArc", sim::ScriptValue::Float(0.25f), 1},
        ArgumentCase{"BoolFromZeroFloat", kBool, "UseWorldCrosshair", sim::ScriptValue::Float(-0.0f), 0},
        ArgumentCase{"BoolFromAnyByte", kBool, "DrawArrowArc",
                     [] {
                       sim::ScriptValue value = sim::ScriptValue::Bool(true);
                       // Any nonzero byte has to count as true. 0x40 has its lowest bit clear, so
                       // a test of that bit alone would give false.
                       value.b = 0x40;
                       return value;
                     }(),
                     1},
        ArgumentCase{"BoolFromString", kBool, "UseWorldCrosshair", sim::ScriptValue::String("true"), 0}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

}  // namespace
