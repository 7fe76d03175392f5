#pragma once
// A game folder of its own for each configuration test, with the plugin's log open in it, the three
// process-wide configuration objects at their initial state, and a user in front of any dialog.

#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "config/config_json.h"
#include "log.h"
#include "sim/dialog_watcher.h"
#include "sim/scratch_directory.h"

namespace test {

#if defined(_WIN32)
inline const std::string kEndOfLine = "\r\n";
#else
inline const std::string kEndOfLine = "\n";
#endif

class ConfigTest : public testing::Test {
 protected:
  ConfigTest() {
    IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
    IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
    IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
    Config::currentConfig = Config::UserConfig();
    Config::gameConfig = Config::GameConfig();
    Config::followBones.clear();
  }
  ~ConfigTest() override {
    IDebugLog::Close();
    Config::followBones.clear();
  }

  std::filesystem::path PluginFile(const std::string& name) const { return scratch.PluginsFolder() / name; }
  std::filesystem::path SettingsFile() const { return PluginFile("Tavrune.json"); }
  std::string Settings() const { return sim::ReadFile(SettingsFile()); }
  void WriteSettings(const std::string& text) const { sim::WriteFile(SettingsFile(), text); }
  // The settings file as a save of the built-in defaults writes it.
  static std::string DefaultSettingsText() {
    return nlohmann::json(Config::UserConfig()).dump() + kEndOfLine;
  }
  // The log line of a save that falls back to writing the plugin folder's file in place.
  static std::string InPlaceWarning(const std::string& fileName) {
    return "Failed to replace Data/SKSE/Plugins/" + fileName + " through a temporary file, writing it in place.\n";
  }
  // The log line of a save that did not reach the disk, the plugin folder's file keeping its content.
  static std::string KeptWarning(const std::string& fileName, const std::string& reason) {
    return "Failed to save Data/SKSE/Plugins/" + fileName + ": " + reason + "; the file was kept as it was.\n";
  }
  // A bone list, so that a load shows no warning.
  void WriteBoneList() const { sim::WriteFile(PluginFile("Tavrune_FollowBones_Default.txt"), "NPC Head [Head]\n"); }
  std::vector<std::string> FollowBones() const {
    std::vector<std::string> names;
    for (const StringCache::Ref& name : Config::followBones) names.emplace_back(name.Data());
    return names;
  }

  sim::ScratchDirectory scratch;
  sim::DialogWatcher dialogs;
};

}  // namespace test
