#pragma once
// The game's two floats an arrow's launch power is made of, with the weapon's launch value: power =
// (base - launch value) x scale + 1. One of each for the process, like the game's.

#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kLaunchPowerBaseId = 505066;
inline constexpr std::uint64_t kLaunchPowerScaleId = 515530;

struct GameLaunchPower {
  static constexpr float kGameBase = 1.0f;
  static constexpr float kGameScale = 0.5f;

  static float& Base();
  static float& Scale();
};

}  // namespace sim
