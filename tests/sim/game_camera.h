#pragma once
// The game's player camera: the singleton with its thirteen camera states, each of its own class whose
// table has the state's update in slot 3, and the frame loop that updates the current state through
// that table, as the game does once per frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/game_object.h"

namespace sim {

inline constexpr std::uint64_t kPlayerCameraId = 514642;

class GamePlayer;

class GameCamera {
 public:
  static constexpr std::size_t kStateCount = 13;
  // The state slots: by what their states do where that is known, by number where it is not.
  static constexpr std::size_t kFirstPersonSlot = 0;
  static constexpr std::size_t kSlot1 = 1;
  static constexpr std::size_t kSlot2 = 2;
  static constexpr std::size_t kSlot3 = 3;
  static constexpr std::size_t kSlot4 = 4;
  static constexpr std::size_t kSlot5 = 5;
  static constexpr std::size_t kTransitionSlot = 6;
  static constexpr std::size_t kSlot7 = 7;
  static constexpr std::size_t kSlot8 = 8;
  static constexpr std::size_t kThirdPersonSlot = 9;
  static constexpr std::size_t kHorsebackSlot = 10;
  static constexpr std::size_t kSlot11 = 11;
  static constexpr std::size_t kSlot12 = 12;
  static constexpr std::size_t kCurrentState = 0x28;
  static constexpr std::size_t kStates = 0xB8;
  static constexpr std::size_t kStateRefCount = 0x08;
  static constexpr std::size_t kUpdateSlot = 3;
  static constexpr std::size_t kStateZoom = 0x74;

  explicit GameCamera(const GamePlayer& player);
  ~GameCamera();
  GameCamera(const GameCamera&) = delete;
  GameCamera& operator=(const GameCamera&) = delete;

  // The game's global variable holding the singleton, which the database names.
  static void* SingletonVariable();
  void* Singleton() { return object.bytes; }
  void* State(std::size_t slot) { return states[slot].bytes; }
  void SetCurrentState(std::size_t slot);
  // A current state that is none of the slots' (null included).
  void SetCurrentStateObject(void* state);
  void EmptySlot(std::size_t slot);
  // Makes the state in `slot` an object of the class of the state in `classOf`: the two share a table.
  void ShareClass(std::size_t slot, std::size_t classOf);
  // The state's current zoom, as the game keeps it in its over-the-shoulder states.
  void SetStateZoom(std::size_t slot, float zoom);

  // One game frame: the current state's update through its table.
  void RunFrame();
  // The game's own update functions record each call here.
  struct Update {
    std::size_t slot;
    const void* state;
    const void* next;
    std::uint32_t playerRefCount;  // the player's count while the game's update ran
  };
  const std::vector<Update>& Updates() const { return updates; }
  // The game's own update function of a slot, as the game's table held it before any swap.
  static const void* OwnUpdate(std::size_t slot);
  // What the state's table holds in the update slot now (read from memory, as the game would).
  const void* UpdateEntry(std::size_t slot);

 private:
  friend struct GameCameraRecorder;

  const GamePlayer& player;
  ObjectBytes<0x200> object{};
  std::array<ObjectBytes<0x200>, kStateCount> states{};
  void* nextState = nullptr;
  std::vector<Update> updates;
};

}  // namespace sim
