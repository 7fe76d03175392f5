#pragma once
// Properties of a settings record that the settings and preset targets share.

#include <string>

#include "config/user_config.h"

namespace fuzz {

// Every float of the record, at every depth, is a number: neither NaN nor an infinity.
bool EverySettingFinite(const Config::UserConfig& config);

// The settings file as a save of `config` writes it.
std::string SavedText(const Config::UserConfig& config);

}  // namespace fuzz
