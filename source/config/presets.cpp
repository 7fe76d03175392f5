/*
 * Stores the live settings in numbered slots and brings them back. Loading and naming both go
 * through ReadPreset, which turns a bad slot, a missing file or a parse exception into a status,
 * so neither has to catch anything. Saving checks the slot itself before a path is built from it.
 */
#include "config/presets.h"

#include <exception>

#include "config/config_json.h"
#include "config/json_file.h"
#include "config/settings_file.h"
#include "log.h"
#include "platform/platform.h"

namespace Config {

namespace {

constexpr std::int32_t kSlotCount = 6;
constexpr const char* kSlotOutOfRange = "ERROR: Preset index out of range";

bool IsSlot(std::int32_t slot) { return slot >= 0 && slot < kSlotCount; }

std::filesystem::path PresetFilePath(std::int32_t slot) { return Platform::PathFromText(GetPresetPath(slot).c_str()); }

// The slot's whole preset, with the status of ReadPresetName.
std::int32_t ReadPreset(std::int32_t slot, Preset& preset) {
  if (!IsSlot(slot)) return kPresetUnreadable;
  try {
    // False means the file did not open; content that does not parse arrives as an exception
    // instead.
    return ReadJsonFile(PresetFilePath(slot), preset) ? kPresetNameRead : kPresetFileNotOpened;
  } catch (const std::exception& error) {
    LogWarning("%s <%d> %s", "Failed to load preset config! Error message:", slot, error.what());
    return kPresetUnreadable;
  }
}

}  // namespace

std::wstring GetPresetPath(std::int32_t slot) {
  return L"Data/SKSE/Plugins/TavrunePreset" + std::to_wstring(slot) + L".json";
}

StringCache::Ref SaveAsPreset(std::int32_t slot, const StringCache::Ref& name) {
  if (!IsSlot(slot)) return StringCache::Ref(kSlotOutOfRange);
  const Preset preset{name.Data(), currentConfig};
  WriteJsonFile(PresetFilePath(slot), nlohmann::json(preset));
  return StringCache::Ref("");
}

bool LoadPreset(std::int32_t slot) {
  // Parsed into a local record first, so a failed read leaves the live settings untouched.
  Preset preset;
  if (ReadPreset(slot, preset) != kPresetNameRead) return false;
  currentConfig = preset.config;
  // Without this the loaded values would last only until the next start reads the settings file.
  SaveCurrentConfig();
  return true;
}

std::int32_t ReadPresetName(std::int32_t slot, std::string& name) {
  Preset preset;
  const std::int32_t status = ReadPreset(slot, preset);
  // On any other status the caller's text stays as it was.
  if (status == kPresetNameRead) name = preset.name;
  return status;
}

StringCache::Ref GetPresetNameAtIndex(std::int32_t slot) {
  // Tested before reading because ReadPreset gives slot 6 the same status as a damaged file, which
  // would show the wrong message.
  if (!IsSlot(slot)) return StringCache::Ref(kSlotOutOfRange);
  std::string name;
  switch (ReadPresetName(slot, name)) {
    case kPresetNameRead:
      return StringCache::Ref(name.c_str());
    case kPresetFileNotOpened:
      return StringCache::Ref("Empty");
    default:
      return StringCache::Ref("Error loading file");
  }
}

}  // namespace Config
