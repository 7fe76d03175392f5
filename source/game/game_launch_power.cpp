/*
 * Finds two game floats by id and returns their addresses.
 */
#include "game/game_launch_power.h"

#include "offsets/address_database.h"

const float* GameLaunchPower::Base() {
  // Runs on the first call only; a null is kept too.
  static const float* const value = Offsets::AddressOfId<const float*>(kBaseId);
  return value;
}

const float* GameLaunchPower::Scale() {
  static const float* const value = Offsets::AddressOfId<const float*>(kScaleId);
  return value;
}
