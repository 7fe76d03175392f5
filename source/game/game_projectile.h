#pragma once
// A launched projectile (an arrow, a bolt): a reference in the world whose base object is its
// projectile form, with its own angles, the velocity it leaves with, its shooter's handle and the
// factor of its launch power; the game's routines that set up its launch and give two more factors of
// that power, and the two game objects its shooter's motion depends on.

#include <cstddef>
#include <cstdint>

#include "game/game_form.h"
#include "game/game_point3.h"
#include "game/game_reference.h"
#include "offsets/address_database.h"

struct GameProjectile {
  GameReference reference;  // its rotation's x and z are the projectile's own pitch and yaw
  std::uint8_t unknown70[0xFC - sizeof(GameReference)];
  GamePoint3 velocity;  // game units per second
  std::uint8_t unknown108[0x120 - 0x108];
  std::uint32_t shooterHandle;
  std::uint8_t unknown124[0x18C - 0x124];
  float powerFactor;
  std::uint8_t unknown190[0x1CC - 0x190];
  std::int32_t value1CC;  // only its sign is looked at; what it means is the game's

  // Null possible.
  const GameProjectileForm* BaseObject() const {
    return reinterpret_cast<const GameProjectileForm*>(reference.baseObject);
  }
  float OwnPitch() const { return reference.rotation.x; }
  float OwnYaw() const { return reference.rotation.z; }

  // (projectile) -> nothing: the game's set-up of a projectile being launched, its velocity included.
  static constexpr std::uint64_t kLaunchId = 42998;
  // (projectile) -> float, each: two factors of the launch power. The first is exactly 1.0 when the
  // shot takes no tilt.
  static constexpr std::uint64_t kFirstPowerFactorId = 42537;
  static constexpr std::uint64_t kSecondPowerFactorId = 42536;
};
static_assert(offsetof(GameProjectile, reference.baseObject) == 0x40);
static_assert(offsetof(GameProjectile, reference.rotation.x) == 0x48);
static_assert(offsetof(GameProjectile, reference.rotation.z) == 0x50);
static_assert(offsetof(GameProjectile, velocity) == 0xFC);
static_assert(offsetof(GameProjectile, shooterHandle) == 0x120);
static_assert(offsetof(GameProjectile, powerFactor) == 0x18C);
static_assert(offsetof(GameProjectile, value1CC) == 0x1CC);

using GameProjectileLaunchRoutine = void (*)(GameProjectile* projectile);
using GamePowerFactorRoutine = float (*)(GameProjectile* projectile);

// An object of the game's that the shooter's reference is compared with, by address: nothing of it is
// read.
inline constexpr std::uint64_t kGameComparedShooterId = 514905;

// An object of the game's whose 32-bit value at +0x20 the launch compares with 4.
struct GameLaunchMode {
  static constexpr std::int32_t kShooterMotionIgnored = 4;
  static constexpr std::uint64_t kId = 514725;

  std::uint8_t unknown00[0x20];
  std::int32_t mode;
};
static_assert(offsetof(GameLaunchMode, mode) == 0x20);
