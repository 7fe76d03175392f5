#pragma once
// The game's player controls: the singleton with the handles of the actors under the player's control,
// whose toggle-POV input handler (an object whose table has the handler in slot 1) sees every input
// event, and the input events the game hands it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/game_object.h"

namespace sim {

inline constexpr std::uint64_t kPlayerControlsId = 514706;

// An input event with the game's layout; its control's name comes from the operation in slot 2.
struct InputEvent {
  static constexpr std::uint32_t kButton = 0;
  static constexpr std::uint32_t kMouseMove = 2;
  static constexpr std::uint32_t kKeyboard = 0;
  static constexpr std::uint32_t kMouse = 1;

  const void* table;
  std::uint32_t device;
  std::uint32_t eventType;
  std::uint8_t unknown10[0x10];
  std::uint32_t keyCode;
  std::uint8_t unknown24[0x08];
  float heldTime;
  // Not the game's: what slot 2 answers. A name record without text, or no record at all.
  struct Name {
    const char* text;
  } name;
  bool hasName;

  // A button event of a named control (nullopt: the name operation returns null).
  static InputEvent Button(std::optional<const char*> control, std::uint32_t device, std::uint32_t keyCode,
                           float heldTime = 0.0f);
  static InputEvent OtherEvent(std::uint32_t eventType);
};
static_assert(offsetof(InputEvent, device) == 0x08);
static_assert(offsetof(InputEvent, eventType) == 0x0C);
static_assert(offsetof(InputEvent, keyCode) == 0x20);
static_assert(offsetof(InputEvent, heldTime) == 0x2C);

class GameControls {
 public:
  static constexpr std::size_t kControlledHandles = 0x150;
  static constexpr std::size_t kControlledHandleCount = 0x160;
  static constexpr std::size_t kTogglePOVHandler = 0x1D0;
  static constexpr std::size_t kHandlerSlot = 1;

  GameControls();
  ~GameControls();
  GameControls(const GameControls&) = delete;
  GameControls& operator=(const GameControls&) = delete;

  // The game's global variable holding the singleton, which the database names.
  static void* SingletonVariable();
  void* TogglePOVHandler() { return handler.bytes; }
  // The handles of the controlled actors, the last one under control now (empty: the list is empty).
  void SetControlledHandles(const std::vector<std::uint32_t>& handles);
  // A count the list does not have entries for.
  void SetControlledHandleCount(std::uint32_t count);

  // What the game's handler answers, and what it was given.
  bool handlerResult = true;
  // What the game's handler does before it answers: a test may make it wait there.
  std::function<void()> beforeHandlerAnswers;
  const std::vector<const void*>& HandledEvents() const { return handledEvents; }
  // Hands an input event to the toggle-POV handler through its table, as the game's input loop does.
  bool Send(InputEvent& event);
  // The same with a null event.
  bool SendNoEvent();

 private:
  friend struct GameControlsRecorder;

  ObjectBytes<0x200> object{};
  ObjectBytes<0x200> handler{};
  std::vector<std::uint32_t> controlledHandles;
  std::vector<const void*> handledEvents;
};

}  // namespace sim
