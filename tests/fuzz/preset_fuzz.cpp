// Any bytes as the file of preset slot 3, read the ways the menu reads it. Property: reading the name
// either gives a name or says the file is unreadable (it exists, so never "Empty"), and the menu shows
// that name or "Error loading file"; a load succeeds exactly when the name reads, and then puts the
// preset's record, every float of it a number, into the live settings and the settings file; a failed
// load leaves both as they were. A preset that loads, saved again under the name it showed, reads back
// as the same name and loads the same record.
#include <cstring>
#include <string>

#include "config/config.h"
#include "fuzz_game.h"
#include "record_checks.h"

namespace {

constexpr std::int32_t kSlot = 3;

std::string Settings() { return fuzz::ReadFile(fuzz::PluginFile("Tavrune.json")); }

// Live settings unlike the defaults and unlike what a preset of the defaults would load, saved.
Config::UserConfig LiveSettingsBeforeTheLoad() {
  Config::UserConfig live;
  live.zoomMul = 123.5f;
  live.werewolf.interpHorseback = false;
  Config::currentConfig = live;
  Config::SaveCurrentConfig();
  return live;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterGameFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::WriteFile(fuzz::PluginFile("TavrunePreset3.json"), std::string(reinterpret_cast<const char*>(data), size));
  const Config::UserConfig live = LiveSettingsBeforeTheLoad();
  const std::string liveFile = Settings();

  std::string name;
  const std::int32_t status = Config::ReadPresetName(kSlot, name);
  FUZZ_CHECK(status == Config::kPresetNameRead || status == Config::kPresetUnreadable);
  const bool readable = status == Config::kPresetNameRead;
  // The menu's handle holds the name up to its first NUL, as every text handle of the game does.
  const StringCache::Ref shown = Config::GetPresetNameAtIndex(kSlot);
  FUZZ_CHECK(std::strcmp(shown.Data(), readable ? name.c_str() : "Error loading file") == 0);

  FUZZ_CHECK(Config::LoadPreset(kSlot) == readable);
  if (!readable) {
    FUZZ_CHECK(Config::currentConfig == live);
    FUZZ_CHECK(Settings() == liveFile);
    return 0;
  }
  const Config::UserConfig loaded = Config::currentConfig;
  FUZZ_CHECK(fuzz::EverySettingFinite(loaded));
  FUZZ_CHECK(Settings() == fuzz::SavedText(loaded));

  FUZZ_CHECK(std::strcmp(Config::SaveAsPreset(kSlot, shown).Data(), "") == 0);
  std::string savedName;
  FUZZ_CHECK(Config::ReadPresetName(kSlot, savedName) == Config::kPresetNameRead);
  FUZZ_CHECK(savedName == shown.Data());
  LiveSettingsBeforeTheLoad();
  FUZZ_CHECK(Config::LoadPreset(kSlot));
  FUZZ_CHECK(Config::currentConfig == loaded);
  return 0;
}
