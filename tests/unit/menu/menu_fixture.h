#pragma once
// The plugin's natives registered with the simulated game's script machine, run as the game's menu
// script runs them. The game folder, the plugin's log and the address database are the test's own;
// the settings start at their defaults. A test fails when the machine saw a native do what the game
// would not accept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "config/config_json.h"
#include "game/game_script_registry.h"
#include "log.h"
#include "menu/mcm.h"
#include "offsets/address_database.h"
#include "sim/game_papyrus.h"
#include "sim/menu_script.h"
#include "sim/simulated_game.h"

namespace test {

class MenuTest : public testing::Test {
 protected:
  MenuTest() {
    IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
    IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
    IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
    game.WriteDatabase();
    EXPECT_TRUE(Offsets::GetDatabase().LoadFile(1, 5, 97, 0));
    Config::currentConfig = Config::UserConfig();
  }
  ~MenuTest() override {
    EXPECT_EQ(machine.Faults(), std::vector<std::string>{});
    // The game destroys what it holds while the database still names its routines.
    registry.Release();
    Config::currentConfig = Config::UserConfig();
    Offsets::GetDatabase().Reset();
    IDebugLog::Close();
  }

  void Register() { MCM::RegisterFunctions(reinterpret_cast<GameScriptRegistry*>(&registry)); }

  std::filesystem::path SettingsFile() const { return game.scratch.PluginsFolder() / "Tavrune.json"; }
  static nlohmann::json Live() { return nlohmann::json(Config::currentConfig); }
  static std::string EndOfLine() {
#if defined(_WIN32)
    return "\r\n";
#else
    return "\n";
#endif
  }
  // The settings file as a save of the live record writes it.
  static std::string SavedText() { return Live().dump() + EndOfLine(); }

  sim::SimulatedGame game;
  sim::ScriptRegistry& registry = game.host.registry;
  sim::ScriptMachine machine{registry};
  sim::MenuScript menu{machine};
};

// The same with the natives registered.
class RegisteredMenuTest : public MenuTest {
 protected:
  RegisteredMenuTest() { Register(); }
};

}  // namespace test
