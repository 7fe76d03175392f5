#pragma once
// Projectiles the game launches (arrows, bolts) and the game's routines around their launch: the launch
// itself, machine code with the prologue of the game's compiled code, which records each call and gives
// the projectile a velocity of its own; the two factors of the launch power, which answer what a test
// sets; and the game's object whose value at +0x20 is the launch mode.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "sim/code_entry.h"
#include "sim/game_forms.h"
#include "sim/game_object.h"
#include "sim/game_scene.h"

namespace sim {

inline constexpr std::uint64_t kProjectileLaunchId = 42998;
inline constexpr std::uint64_t kFirstPowerFactorId = 42537;
inline constexpr std::uint64_t kSecondPowerFactorId = 42536;
inline constexpr std::uint64_t kLaunchModeId = 514725;
// The reference the game compares a shooter with, by address; in the simulated game the player's own
// object is at that address (SimulatedGame).
inline constexpr std::uint64_t kComparedShooterId = 514905;

// A projectile being launched: a reference in the world, its base object a projectile form.
class Projectile {
 public:
  static constexpr std::size_t kBaseObject = 0x40;
  static constexpr std::size_t kPitch = 0x48;
  static constexpr std::size_t kYaw = 0x50;
  static constexpr std::size_t kVelocity = 0xFC;
  static constexpr std::size_t kShooterHandle = 0x120;
  static constexpr std::size_t kPowerFactor = 0x18C;
  static constexpr std::size_t kValue1CC = 0x1CC;

  // A base object of null is allowed.
  Projectile(ProjectileForm* form, std::uint32_t shooterHandle);

  void* Address() { return object.bytes; }
  void SetOwnAngles(float pitch, float yaw);
  void SetPowerFactor(float factor) { FieldAt<float>(object.bytes, kPowerFactor) = factor; }
  void SetValue1CC(std::int32_t value) { FieldAt<std::int32_t>(object.bytes, kValue1CC) = value; }
  Point Velocity() const { return FieldAt<Point>(object.bytes, kVelocity); }

 private:
  ObjectBytes<0x1D0> object{};
};

class GameProjectiles {
 public:
  static constexpr std::size_t kLaunchMode = 0x20;
  // What the game's own launch gives every projectile.
  static constexpr Point kGameVelocity{-12.5f, 250.0f, 3.75f};

  GameProjectiles();
  ~GameProjectiles();
  GameProjectiles(const GameProjectiles&) = delete;
  GameProjectiles& operator=(const GameProjectiles&) = delete;

  static void* LaunchFunction();
  static void* FirstPowerFactorFunction();
  static void* SecondPowerFactorFunction();
  static void* LaunchModeObject();
  static void SetLaunchMode(std::int32_t mode);

  // The game launching a projectile, through the launch function's entry, on the calling thread.
  static void Launch(Projectile& projectile);

  // What the two power-factor functions answer.
  float firstPowerFactor = 1.0f;
  float secondPowerFactor = 1.0f;

  enum class Routine { FirstPowerFactor, SecondPowerFactor, Launch };
  struct Call {
    Routine routine;
    const void* projectile;
    bool operator==(const Call&) const = default;
  };
  static constexpr std::size_t kKeptCalls = 8;
  // The calls that reached the game's code, from every thread, in order: the first kKeptCalls of them,
  // recorded without allocating, so a benchmark can count what the plugin allocates.
  std::vector<Call> Calls() const;

  CodeEntry launchEntry{LaunchFunction()};

 private:
  friend struct GameProjectilesRecorder;
  mutable std::mutex lock;
  std::array<Call, kKeptCalls> calls{};
  std::size_t callCount = 0;
};

}  // namespace sim
