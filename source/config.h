#pragma once
// The configuration subsystem: the settings record with its file and presets, the followed-bone list,
// the game's INI values and the names of the enumerations.

#include "follow_bones.h"
#include "game_ini.h"
#include "name_tables.h"
#include "presets.h"
#include "settings_file.h"
#include "user_config.h"
