#pragma once
// The player character as far as the plugin touches it: its reference count, its pitch, its actor
// fields, its class's table with the motion-vector operation in slot 134 and the equipped ammunition in
// slot 158, and its menu event sink, an object of the game's sink class whose table has the event
// handler in slot 1.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/game_actor.h"
#include "sim/game_object.h"
#include "sim/game_scene.h"

namespace sim {

inline constexpr std::uint64_t kPlayerPointerId = 517014;

class GamePlayer {
 public:
  static constexpr std::size_t kRefCount = 0x28;
  static constexpr std::size_t kPitch = 0x48;
  static constexpr std::size_t kMenuEventSink = 0x2B0;
  static constexpr std::size_t kHandlerSlot = 1;
  static constexpr std::size_t kReadMotionVectorSlot = 134;
  static constexpr std::size_t kGetEquippedAmmoSlot = 158;

  GamePlayer();
  ~GamePlayer();
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  // The game's global variable holding the player pointer, which the database names (one for the
  // process, like the game's); null in it means "no player".
  static void* PointerVariable();
  void SetPresent(bool present);
  std::uint32_t RefCount() const;
  void SetPitch(float pitch);
  float Pitch() const;
  void* Address() { return object.bytes; }
  ActorFields Actor() { return ActorFields(object.bytes); }
  // What the actor's table answers for the equipped ammunition; null for none.
  void SetEquippedAmmo(void* ammo) { equippedAmmo = ammo; }

  // What the motion-vector operation writes (game units per second), and how often it was asked.
  Point motionVector{0.0f, 0.0f, 0.0f};
  int MotionVectorReads() const { return motionVectorReads; }

  void* MenuEventSink() { return object.bytes + kMenuEventSink; }
  // Another sink of the same class (the game has many).
  void* OtherMenuEventSink() { return otherSink.bytes; }
  // What the game's handler answers, and what it does before: a test may make it wait there.
  std::uint32_t menuEventResult = 0x5EED;
  std::function<void()> beforeMenuHandlerAnswers;
  struct MenuEventCall {
    const void* sink;
    const void* event;
    const void* dispatcher;
  };
  const std::vector<MenuEventCall>& MenuEventCalls() const { return menuEventCalls; }
  // Delivers a menu open/close event to a sink through its table, as the game's dispatcher does.
  std::uint32_t SendMenuEvent(void* sink, const char* menuName, bool opening);
  // The same with a null event.
  std::uint32_t SendNoMenuEvent(void* sink);

 private:
  friend struct GamePlayerRecorder;

  // One place for the process, as the game's player object lives for the whole process once it exists:
  // the plugin may keep its address. Each new player starts it afresh.
  ObjectBytes<0x300>& object;
  ObjectBytes<0x300> otherSink{};
  std::vector<MenuEventCall> menuEventCalls;
  void* equippedAmmo = nullptr;
  std::atomic<int> motionVectorReads = 0;
};

}  // namespace sim
