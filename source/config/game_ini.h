#pragma once
// Four of the game's own settings, read from the user's "Skyrim.ini" into Config::gameConfig.

namespace Config {

// A missing file or key gives the game's default; a key present with an empty value keeps the value
// held before; without a documents folder all four keep their initial values.
void ReadGameIniValues();

}  // namespace Config
