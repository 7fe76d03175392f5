#pragma once
// Six preset slots, 0 to 5: named snapshots of the whole settings record, one file per slot beside the
// settings file. Every operation treats any other slot number as out of range.

#include <cstdint>
#include <string>

#include "kit/string_cache.h"

namespace Config {

// Results of ReadPresetName.
constexpr std::int32_t kPresetNameRead = 0;
constexpr std::int32_t kPresetFileNotOpened = 1;
constexpr std::int32_t kPresetUnreadable = 2;  // or the slot is out of range

// "Data/SKSE/Plugins/TavrunePreset<slot>.json"
std::wstring GetPresetPath(std::int32_t slot);
// Saves the live settings under `name`: the empty text, or "ERROR: Preset index out of range".
StringCache::Ref SaveAsPreset(std::int32_t slot, const StringCache::Ref& name);
// Replaces the live settings with the slot's and saves them; false when there is nothing loadable.
bool LoadPreset(std::int32_t slot);
std::int32_t ReadPresetName(std::int32_t slot, std::string& name);
// The slot's name for the menu: the stored name, "Empty", "Error loading file" or
// "ERROR: Preset index out of range".
StringCache::Ref GetPresetNameAtIndex(std::int32_t slot);

}  // namespace Config
