/*
 * Holds one changeable copy of each launch-power float, starting at the game's value.
 */
#include "sim/game_launch_power.h"

namespace sim {

namespace {

float base = GameLaunchPower::kGameBase;
float scale = GameLaunchPower::kGameScale;

}  // namespace

float& GameLaunchPower::Base() { return base; }

float& GameLaunchPower::Scale() { return scale; }

}  // namespace sim
