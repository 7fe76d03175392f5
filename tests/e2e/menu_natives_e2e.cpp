// The built plugin's twelve natives in the simulated game: registered through the host's callback,
// run by the game's script machine, reading and writing the plugin's settings and its settings file,
// and destroyed by the game again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/rendering_warning.h"
#include "sim/dialog_watcher.h"
#include "sim/menu_script.h"
#include "sim/simulated_game.h"

namespace {

// Runs the plugin's script natives the way a menu would: a settings file is written, the plugin
// starts, its natives are registered with the simulated host, and a script machine calls them by
// name. Results are checked both in the returned values and in the settings file read back from
// disk. The last suite removes one game routine at a time and expects no native to be registered
// at all.
const std::string kQueryAndLoad = "Tavrune plugin query begin\nTavrune loaded!\n";
const std::string kRegistered = "Papyrus native function registration completed.\n";

class MenuNatives : public testing::Test {
 protected:
  // Runs after each test of this fixture, so a fault the script machine recorded fails the test
  // even if the returned values looked right.
  void TearDown() override { EXPECT_EQ(machine.Faults(), std::vector<std::string>{}); }

  // Started with these settings in the settings file.
  void Start(const nlohmann::json& settings) {
    // The file must be in place before the plugin starts, or the getters would not find these
    // values.
    sim::WriteFile(SettingsFile(), settings.dump());
    ASSERT_TRUE(game.StartPlugin());
    ASSERT_TRUE(game.host.RegisterPapyrus());
  }
  std::filesystem::path SettingsFile() const { return game.scratch.PluginsFolder() / "Tavrune.json"; }
  // Parses the file anew on each call, so a comparison sees what the latest setter left on disk.
  nlohmann::json SavedSettings() const { return nlohmann::json::parse(sim::ReadFile(SettingsFile())); }

  // Declaration order matters: the machine is built on the game's registry and the menu on the
  // machine, and they are destroyed in reverse.
  sim::SimulatedGame game;
  sim::ScriptMachine machine{game.host.registry};
  sim::MenuScript menu{machine};
};

TEST_F(MenuNatives, TheTwelveAreRegisteredInOrderAsStaticNativesOfTheMenusClass) {
  Start(nlohmann::json::object());
  std::vector<std::string> names;
  for (void* native : game.host.registry.natives) {
    const sim::NativeFunctionObject object(native);
    names.push_back(object.Name());
    EXPECT_EQ(object.ClassName(), "TavruneMCM");
    EXPECT_TRUE(object.IsStatic());
    EXPECT_FALSE(object.HasTheGamesOwnTable());
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Tavrune_SetStringConfig", "Tavrune_SetBoolConfig", "Tavrune_SetFloatConfig",
                       "Tavrune_SetIntConfig", "Tavrune_GetStringConfig", "Tavrune_GetBoolConfig",
                       "Tavrune_GetFloatConfig", "Tavrune_GetIntConfig", "Tavrune_SaveAsPreset",
                       "Tavrune_LoadPreset", "Tavrune_GetPresetNameAtIndex", "Tavrune_ResetConfig"}));
  const sim::NativeFunctionObject saveAsPreset(game.host.registry.Native("Tavrune_SaveAsPreset"));
  // Two parameters of different types, so a swapped order would show as well as a wrong type.
  EXPECT_EQ(saveAsPreset.ParameterTypes(), (std::vector<std::uint64_t>{sim::kTypeInt, sim::kTypeString}));
  EXPECT_EQ(saveAsPreset.ResultType(), sim::kTypeString);
  EXPECT_EQ(game.host.registry.flagCalls, 0);
  EXPECT_EQ(game.Log(), kQueryAndLoad + kRegistered);
}

TEST_F(MenuNatives, GettersReadTheLoadedSettingsAndSettersSaveExactlyTheirChange) {
  Start({{"zoomMul", 123.0}, {"currentScalar", 5}, {"shoulderSwapKey", 47}, {"drawArrowArc", true}});
  EXPECT_EQ(menu.GetFloat("ZoomMul"), 123.0f);
  // The file holds the number 5 under "currentScalar"; the menu reads the same setting under
  // another name and as text.
  EXPECT_EQ(menu.GetString("InterpolationMethod"), "cubicEaseOut");
  EXPECT_EQ(menu.GetInt("ShoulderSwapKeyCode"), 47);
  EXPECT_TRUE(menu.GetBool("DrawArrowArc"));

  // The first save writes the whole record: what the file held, the rest at the defaults.
  menu.SetFloat("Walking:FOVOffset", -4.5f);
  // This first saved record becomes the baseline. Each later change is also made to it by hand, so
  // an empty diff proves that the setter changed its own value and nothing else.
  nlohmann::json expected = SavedSettings();
  EXPECT_EQ(expected["walking"]["fovOffset"], -4.5);
  EXPECT_EQ(expected["zoomMul"], 123.0);
  EXPECT_EQ(expected["shoulderSwapKey"], 47);

  menu.SetString("WorldCrosshairType", "Dot");
  // The menu passes the text "Dot", while the file stores the number 2.
  expected["worldCrosshairType"] = 2;
  EXPECT_EQ(nlohmann::json::diff(expected, SavedSettings()), nlohmann::json::array());
  // One call on the group name reaches ten movement groups, each storing 9.0 under
  // "combatMagicSideOffset".
  menu.SetFloat("GroupCombat:Magic:SideOffset", 9.0f);
  for (const char* group : {"standing", "walking", "running", "sprinting", "sneaking", "swimming", "bowAim",
                            "sitting", "horseback", "dragon"})
    expected[group]["combatMagicSideOffset"] = 9.0;
  EXPECT_EQ(nlohmann::json::diff(expected, SavedSettings()), nlohmann::json::array());
  // A name that matches no setting must leave the file as it was, with the earlier changes still
  // in it.
  menu.SetFloat("standing:sideoffset", 1.0f);
  EXPECT_EQ(nlohmann::json::diff(expected, SavedSettings()), nlohmann::json::array()) << "a miss";
}

TEST_F(MenuNatives, PresetsAndResetAnswerThroughTheNatives) {
  Start({{"zoomMul", 42.0}});
  EXPECT_EQ(menu.GetPresetNameAtIndex(1), "Empty");
  // An empty string means success; a failure returns its message, as index 6 does on the next
  // line.
  EXPECT_EQ(menu.SaveAsPreset(1, "Forty-two"), "");
  EXPECT_EQ(menu.SaveAsPreset(6, "Nowhere"), "ERROR: Preset index out of range");
  EXPECT_EQ(menu.GetPresetNameAtIndex(1), "Forty-two");
  menu.ResetConfig();
  // The reset brings back the default of 500, so the 42 read after loading can only come from the
  // preset, not from settings left unchanged.
  EXPECT_EQ(menu.GetFloat("ZoomMul"), 500.0f);
  EXPECT_TRUE(menu.LoadPreset(1));
  EXPECT_EQ(menu.GetFloat("ZoomMul"), 42.0f);
  EXPECT_FALSE(menu.LoadPreset(-1));
}

// "D3DHooked" reads whether the Direct3D context is up: never before the game's first load, nor after
// it in a game whose swap chain the plugin cannot take, where it warns instead. (Rendering that does
// come up is read in the Present hook's tests under Wine.)
TEST_F(MenuNatives, D3DHookedStaysFalseWhereRenderingCannotComeUp) {
  Start(nlohmann::json::object());
  EXPECT_FALSE(menu.GetBool("D3DHooked"));
  sim::DialogWatcher watcher;
  game.host.Send(2);
  // The warning proves that rendering was attempted, so the false that follows reports a failed
  // attempt and not one still to come.
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{test::kDirectXWarning});
  EXPECT_FALSE(menu.GetBool("D3DHooked"));
}

TEST_F(MenuNatives, TheGameDestroysTheNativesThroughTheirTablesAndFreesTheirBlocks) {
  Start(nlohmann::json::object());
  // Copied before the release, so the comparisons do not depend on what the registry holds
  // afterwards.
  const std::vector<void*> natives = game.host.registry.natives;
  game.host.registry.Release();
  EXPECT_EQ(game.host.registry.destroyed, natives);
  std::vector<void*> freed;
  // The list mixes allocations and releases; a size of 0 marks a release. The blocks must be freed
  // once each and in registration order.
  for (const sim::GameServices::HeapCall& call : game.services.HeapCalls())
    if (call.size == 0) freed.push_back(call.block);
  EXPECT_EQ(freed, natives);
}

// One case: the suffix of the test's name, the address id to remove, and the words the log uses
// for that routine.
struct MissingRoutine {
  const char* name;
  std::uint64_t id;
  const char* text;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const MissingRoutine& routine, std::ostream* out) { *out << routine.name; }

// Does not start the plugin itself, because the test must remove the routine first.
class MenuNativesWithoutAGameRoutine : public testing::TestWithParam<MissingRoutine> {
 protected:
  sim::SimulatedGame game;
};

// A native the game could not make, run, ask or destroy without the routine is never handed over.
TEST_P(MenuNativesWithoutAGameRoutine, RegistersNoneAndSaysWhichIsMissing) {
  game.gameThings.erase(GetParam().id);
  ASSERT_TRUE(game.StartPlugin());
  // The callback still succeeds and the completion line is still logged; only the extra line tells
  // that nothing was registered.
  EXPECT_TRUE(game.host.RegisterPapyrus());
  EXPECT_TRUE(game.host.registry.natives.empty());
  // No heap call at all: the check comes before the first allocation, so no half-made native has
  // to be freed.
  EXPECT_TRUE(game.services.HeapCalls().empty());
  EXPECT_EQ(game.Log(), kQueryAndLoad + "Papyrus native functions not registered: the game's " + GetParam().text +
                            " is missing from the address database.\n" + kRegistered);
}

// Each name becomes part of a test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Routines, MenuNativesWithoutAGameRoutine,
    testing::Values(MissingRoutine{"Heap", sim::kHeapId, "heap"},
                    MissingRoutine{"HeapAllocation", sim::kHeapAllocateId, "heap allocation"},
                    MissingRoutine{"HeapRelease", sim::kHeapFreeId, "heap release"},
                    MissingRoutine{"Constructor", sim::kNativeConstructorId, "native-function constructor"},
                    MissingRoutine{"Destructor", sim::kNativeDestructorId, "native-function destructor"},
                    MissingRoutine{"Parameter", sim::kNativeParameterId, "native-function parameter look-up"},
                    MissingRoutine{"SourceFileName", sim::kNativeSourceFileNameId, "native-function source file name"},
                    MissingRoutine{"VariableName", sim::kNativeVariableNameId, "native-function variable name look-up"},
                    MissingRoutine{"Call", sim::kNativeCallId, "native-function call"},
                    MissingRoutine{"FramePage", sim::kFramePageId, "script frame page look-up"},
                    MissingRoutine{"Argument", sim::kFrameArgumentId, "script argument look-up"},
                    MissingRoutine{"ValueRelease", sim::kScriptValueReleaseId, "script value release"}),
    [](const testing::TestParamInfo<MissingRoutine>& info) { return std::string(info.param.name); });

}  // namespace
