/*
 * Writes the fields of forms, spells and races at their offsets in blocks of bytes, and keeps a
 * real spell's address registered as a cast target while it lives.
 */
#include "sim/game_forms.h"

#include "sim/game_object.h"
#include "sim/game_runtime_cast.h"

namespace sim {

Form::Form(std::uint8_t formType) { FieldAt<std::uint8_t>(object.bytes, kFormType) = formType; }

Weapon::Weapon(std::uint8_t kind) : Form(kWeaponType) { FieldAt<std::uint8_t>(object.bytes, kKind) = kind; }

ProjectileForm::ProjectileForm(float gravity, float speed) : Form(kProjectileType) {
  SetGravity(gravity);
  SetSpeed(speed);
}

Ammo::Ammo(ProjectileForm* projectile) : Form(kAmmoType) { SetProjectile(projectile); }

void Ammo::SetProjectile(ProjectileForm* projectile) {
  FieldAt<void*>(object.bytes, kProjectile) = projectile != nullptr ? projectile->Address() : nullptr;
}

Spell::Spell(std::uint32_t kind, std::uint32_t valueD0, std::uint32_t valueD4, bool isSpell) {
  FieldAt<std::uint32_t>(object.bytes, kKind) = kind;
  FieldAt<std::uint32_t>(object.bytes, kValueD0) = valueD0;
  FieldAt<std::uint32_t>(object.bytes, kValueD4) = valueD4;
  if (isSpell) RegisterCastTarget(Address(), kSpellItemRecord);
}

// A later object at the same address must not still pass as a spell.
Spell::~Spell() { UnregisterCastTarget(Address()); }

// Points into the member, since the parameter of the same name may be gone once the constructor
// returns.
Race::Race(const std::string& name) : name(name) { FieldAt<const char*>(object.bytes, kName) = this->name.c_str(); }

Race::Race() = default;

}  // namespace sim
