#pragma once
// A character in the game world: its movement and action flag words, what it holds in its hands, its
// race and how it moves.

#include <cstddef>
#include <cstdint>

#include "game/game_point3.h"
#include "game/game_reference.h"
#include "game/game_virtual.h"

struct GameActorProcess;
struct GameAmmo;
struct GameRace;
struct GameSpell;

struct GameActor {
  GameReference reference;
  std::uint8_t unknown70[0xC0 - sizeof(GameReference)];
  std::uint32_t movementBits;
  std::uint32_t actionBits;
  std::uint8_t unknownC8[0xF0 - 0xC8];
  GameActorProcess* process;  // null possible
  std::uint8_t unknownF8[0x1C0 - 0xF8];
  GameSpell* equippedSpells[2];  // paired with the process's first and second hand slot
  std::uint8_t unknown1D0[0x1F0 - 0x1D0];
  GameRace* race;  // null possible

  // Virtual operation: the equipped ammunition, or null.
  static constexpr std::size_t kGetEquippedAmmoSlot = 158;
  GameAmmo* GetEquippedAmmo() {
    using Get = GameAmmo* (*)(GameActor*);
    return Game::VirtualFunction<Get>(this, kGetEquippedAmmoSlot)(this);
  }

  static constexpr std::size_t kReadMotionVectorSlot = 134;
  // How the actor moves, game units per second, written into `out`: a virtual operation of the game's.
  void ReadMotionVector(GamePoint3* out) const {
    Game::VirtualFunction<void (*)(const GameActor*, GamePoint3*)>(this, kReadMotionVectorSlot)(this, out);
  }
};
static_assert(offsetof(GameActor, movementBits) == 0xC0);
static_assert(offsetof(GameActor, actionBits) == 0xC4);
static_assert(offsetof(GameActor, process) == 0xF0);
static_assert(offsetof(GameActor, equippedSpells) == 0x1C0);
static_assert(offsetof(GameActor, race) == 0x1F0);

inline GameCountedObject& CountOf(GameActor& actor) { return actor.reference.counted; }
