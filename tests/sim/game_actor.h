#pragma once
// What every actor of the game has that the camera reads: its rotation and position, its movement and
// action flag words, its process data with the two hand slots, its two ready spells, its race, and its
// loaded 3D data with the root of its scene graph.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "sim/game_object.h"

namespace sim {

class SceneObject;

// A flag word with the given bits set.
constexpr std::uint32_t Bits(std::initializer_list<unsigned> numbers) {
  std::uint32_t word = 0;
  for (const unsigned number : numbers) word |= std::uint32_t{1} << number;
  return word;
}

class LoadedData {
 public:
  static constexpr std::size_t kRoot = 0x68;

  void* Address() { return object.bytes; }
  void SetRoot(SceneObject* root);

 private:
  ObjectBytes<0x70> object{};
};

class ActorProcess {
 public:
  static constexpr std::size_t kEquippedObjects = 0xF0;

  void* Address() { return object.bytes; }
  // slot 0 is the first hand slot, 1 the second; null empties it.
  void SetEquipped(int slot, void* form);

 private:
  ObjectBytes<0x100> object{};
};

// The actor fields of an object laid out elsewhere (the player's, for one).
class ActorFields {
 public:
  static constexpr std::size_t kRotation = 0x48;
  static constexpr std::size_t kPosition = 0x54;
  static constexpr std::size_t kLoadedData = 0x68;
  static constexpr std::size_t kMovementBits = 0xC0;
  static constexpr std::size_t kActionBits = 0xC4;
  static constexpr std::size_t kProcess = 0xF0;
  static constexpr std::size_t kEquippedSpells = 0x1C0;
  static constexpr std::size_t kRace = 0x1F0;

  explicit ActorFields(void* object) : object(object) {}

  void SetRotation(float x, float y, float z);
  void SetPosition(float x, float y, float z);
  void SetMovementBits(std::uint32_t bits);
  void SetActionBits(std::uint32_t bits);
  void SetLoadedData(LoadedData* data);
  void SetProcess(ActorProcess* process);
  // slot 0 pairs with the process's first hand slot, 1 with the second.
  void SetSpell(int slot, void* spell);
  void SetRace(void* race);

 private:
  void* object;
};

// An actor of the world other than the player (a mount, a controlled creature): a counted game
// reference, its count at +0x28, that the type cast knows as an actor.
class Actor {
 public:
  static constexpr std::size_t kRefCount = 0x28;

  Actor();
  ~Actor();
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  void* Address() { return object.bytes; }
  ActorFields Fields() { return ActorFields(object.bytes); }
  std::uint32_t RefCount() const;

 private:
  ObjectBytes<0x200> object{};
};

}  // namespace sim
