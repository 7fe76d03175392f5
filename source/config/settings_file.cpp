#include "config/settings_file.h"

#include <exception>
#include <mutex>

#include "config/config_json.h"
#include "config/follow_bones.h"
#include "config/game_ini.h"
#include "config/json_file.h"
#include "log.h"
#include "platform/platform.h"

namespace Config {

namespace {

std::filesystem::path SettingsFilePath() { return Platform::PathFromText(L"Data/SKSE/Plugins/Tavrune.json"); }

}  // namespace

// The menu's natives save from more than one game thread: one save at a time, or two would write into
// one temporary file and move it away from each other. The record is taken inside the turn, so the
// last save holds every store made before it.
void SaveCurrentConfig() {
  static std::mutex turn;
  const std::lock_guard<std::mutex> held(turn);
  WriteJsonFile(SettingsFilePath(), nlohmann::json(currentConfig));
}

void ReadConfigFile() {
  UserConfig cfg;
  bool opened = true;
  try {
    opened = ReadJsonFile(SettingsFilePath(), cfg);
  } catch (const std::exception& error) {
    LogWarning("%s - %s", "Failed to load user config! Loading Defaults. Error message:", error.what());
    // The live record still holds the defaults of static initialisation.
    SaveCurrentConfig();
  }
  if (!opened) SaveCurrentConfig();
  ReadGameIniValues();
  LoadBonesList();
  currentConfig = cfg;
}

void ResetConfig() {
  currentConfig = UserConfig();
  SaveCurrentConfig();
}

}  // namespace Config
