#pragma once
// The game's forms (the records of its data files) as far as the plugin tells them apart: the form
// type of any form (a weapon, an actor), and a weapon's kind.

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
  std::uint8_t unknown1B[0x19D - 0x1B];
  std::uint8_t kind;  // bow, crossbow, staff, sword ... as the game numbers them
};
static_assert(offsetof(GameWeapon, kind) == 0x19D);
