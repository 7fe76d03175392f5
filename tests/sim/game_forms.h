#pragma once
// The game's forms the camera looks at: weapons (and other things held in a hand) by form type and
// kind, references to things in the world (actors among them) by form type, spells with the three
// values that make them count as magic, and races by display name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/game_object.h"

namespace sim {

class Form {
 public:
  static constexpr std::size_t kFormType = 0x1A;
  static constexpr std::uint8_t kWeaponType = 0x29;
  static constexpr std::uint8_t kArmorType = 0x1A;
  static constexpr std::uint8_t kReferenceType = 0x3D;
  static constexpr std::uint8_t kActorType = 0x3E;

  explicit Form(std::uint8_t formType);
  void* Address() { return object.bytes; }

 protected:
  ObjectBytes<0x1A0> object{};
};

class Weapon : public Form {
 public:
  static constexpr std::size_t kKind = 0x19D;

  explicit Weapon(std::uint8_t kind);
};

class Spell {
 public:
  static constexpr std::size_t kKind = 0xC8;
  static constexpr std::size_t kValueD0 = 0xD0;
  static constexpr std::size_t kValueD4 = 0xD4;

  // A spell passes the game's cast from a magic item to a spell; another magic item does not.
  Spell(std::uint32_t kind, std::uint32_t valueD0, std::uint32_t valueD4, bool isSpell = true);
  ~Spell();
  Spell(const Spell&) = delete;
  Spell& operator=(const Spell&) = delete;

  void* Address() { return object.bytes; }

 private:
  ObjectBytes<0xE0> object{};
};

class Race {
 public:
  static constexpr std::size_t kName = 0x28;

  explicit Race(const std::string& name);
  // A race whose name handle holds no text.
  Race();
  Race(const Race&) = delete;
  Race& operator=(const Race&) = delete;

  void* Address() { return object.bytes; }

 private:
  std::string name;  // the interned text the name handle points at, if any
  ObjectBytes<0x30> object{};
};

}  // namespace sim
