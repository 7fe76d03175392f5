// Any bytes as the settings file "Data/SKSE/Plugins/Tavrune.json" at the plugin's start-up load.
// Property: the load gives either the record the file spells, leaving the file as it was, or the
// defaults, with the file rewritten as a save of the defaults writes it; no loaded setting is a NaN or
// an infinity; and a record that loads, saved, loads back as the same record from a file the load
// leaves as it was.
#include <string>

#include "config/config.h"
#include "fuzz_game.h"
#include "record_checks.h"

namespace {

std::string Settings() { return fuzz::ReadFile(fuzz::PluginFile("Tavrune.json")); }

// The live record as the plugin's start-up finds it, before the load replaces it.
void LoadAtStartUp() {
  Config::currentConfig = Config::UserConfig();
  Config::ReadConfigFile();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterGameFolder(argc, argv);
  // A bone list, so that no load shows the warning of an empty one.
  fuzz::WriteFile(fuzz::PluginFile("Tavrune_FollowBones_Default.txt"), "NPC Head [Head]\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::string file(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::PluginFile("Tavrune.json"), file);
  LoadAtStartUp();
  const Config::UserConfig loaded = Config::currentConfig;
  if (Settings() != file) {
    static const std::string defaults = fuzz::SavedText(Config::UserConfig());
    FUZZ_CHECK(loaded == Config::UserConfig());
    FUZZ_CHECK(Settings() == defaults);
    return 0;
  }
  FUZZ_CHECK(fuzz::EverySettingFinite(loaded));

  Config::SaveCurrentConfig();
  const std::string saved = Settings();
  FUZZ_CHECK(saved == fuzz::SavedText(loaded));
  LoadAtStartUp();
  FUZZ_CHECK(Config::currentConfig == loaded);
  FUZZ_CHECK(Settings() == saved);
  return 0;
}
