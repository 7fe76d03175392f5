#pragma once
// The user's settings.

namespace Config {

void ReadConfigFile();

}  // namespace Config
