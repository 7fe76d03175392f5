#pragma once
// The configuration subsystem: the settings record with its file and presets, the followed-bone list,
// the game's INI values and the names of the enumerations.

#include "config/follow_bones.h"
#include "config/game_ini.h"
#include "config/name_tables.h"
#include "config/presets.h"
#include "config/settings_file.h"
#include "config/user_config.h"
