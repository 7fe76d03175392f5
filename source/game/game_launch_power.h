#pragma once
// The two game floats an arrow's launch power is made of, with the weapon's launch value: power =
// (base - launch value) x scale + 1. What they stand for is the game's.

#include <cstdint>

struct GameLaunchPower {
  static constexpr std::uint64_t kBaseId = 505066;
  static constexpr std::uint64_t kScaleId = 515530;

  // Resolved once; null when the database lacks them.
  static const float* Base();
  static const float* Scale();
};
