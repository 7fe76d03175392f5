#pragma once
// The game's forms (the records of its data files) as far as the plugin tells them apart: the form
// type of any form (a weapon, an actor), a weapon's kind and launch value, a projectile form's flight
// values and the projectile form of an ammunition.

#include <cstddef>
#include <cstdint>

struct GameForm {
  static constexpr std::uint8_t kWeaponType = 0x29;
  static constexpr std::uint8_t kActorType = 0x3E;

  std::uint8_t unknown00[0x1A];
  std::uint8_t formType;

  bool IsWeapon() const { return formType == kWeaponType; }
  bool IsActor() const { return formType == kActorType; }
};
static_assert(offsetof(GameForm, formType) == 0x1A);

struct GameWeapon {
  GameForm form;
  std::uint8_t unknown1B[0x170 - 0x1B];
  float launchValue;  // enters an arrow's launch power; what it stands for is the game's
  std::uint8_t unknown174[0x19D - 0x174];
  std::uint8_t kind;  // bow, crossbow, staff, sword ... as the game numbers them
};
static_assert(offsetof(GameWeapon, launchValue) == 0x170);
static_assert(offsetof(GameWeapon, kind) == 0x19D);

// What a projectile flies as: the base object of a launched projectile, and what an ammunition form
// shoots.
struct GameProjectileForm {
  GameForm form;
  std::uint8_t unknown1B[0x84 - 0x1B];
  float gravity;
  float speed;  // game units per second
};
static_assert(offsetof(GameProjectileForm, gravity) == 0x84);
static_assert(offsetof(GameProjectileForm, speed) == 0x88);

// Arrows and bolts: what an equipped ammunition shoots.
struct GameAmmo {
  GameForm form;
  std::uint8_t unknown1B[0x110 - 0x1B];
  GameProjectileForm* projectile;  // null possible
};
static_assert(offsetof(GameAmmo, projectile) == 0x110);
