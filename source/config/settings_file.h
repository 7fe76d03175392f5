#pragma once
// The settings file "Data/SKSE/Plugins/Tavrune.json": the live settings record between runs.

namespace Config {

// Writes the live record to the settings file; reports nothing.
void SaveCurrentConfig();
// The load at start-up: the settings file (created with the defaults when missing, rewritten with them
// when unreadable), then the game's INI values, then the followed-bone list.
void ReadConfigFile();
// Replaces the live record with the built-in defaults and saves.
void ResetConfig();

}  // namespace Config
