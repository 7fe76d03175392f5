/*
 * Simulates the controls singleton and its toggle handler, whose table entry the plugin can swap.
 * Send and SendNoEvent call through that table as the game would, and events that get through to
 * the simulation's own handler are recorded on the one live GameControls, which also supplies the
 * answer.
 */
#include "sim/game_controls.h"

#include <cassert>
#include <cstdlib>

#include "sim/game_object.h"

namespace sim {

namespace {

using Handler = bool (*)(void* handler, void* event);
using NameOperation = const InputEvent::Name* (*)(const InputEvent* event);

GameControls* current = nullptr;
void* singleton = nullptr;

bool NotCalledByTheGame(void*, void*) { std::abort(); }
const InputEvent::Name* NoOtherOperation(const InputEvent*) { std::abort(); }

// A null return means the event has no name at all, which differs from a name whose text is null.
const InputEvent::Name* ControlName(const InputEvent* event) { return event->hasName ? &event->name : nullptr; }

const NameOperation kEventTable[] = {NoOtherOperation, NoOtherOperation, ControlName, NoOtherOperation};

}  // namespace

struct GameControlsRecorder {
  static bool HandleTogglePOV(void*, void* event) {
    // The hook runs before the event is recorded and before the result is read, so it does not yet
    // find this event in handledEvents but can still change the answer.
    if (current->beforeHandlerAnswers) current->beforeHandlerAnswers();
    current->handledEvents.push_back(event);
    return current->handlerResult;
  }
};

namespace {

constexpr Handler kHandlerTable[] = {NotCalledByTheGame, GameControlsRecorder::HandleTogglePOV, NotCalledByTheGame,
                                     NotCalledByTheGame};

}  // namespace

InputEvent InputEvent::Button(std::optional<const char*> control, std::uint32_t device, std::uint32_t keyCode,
                              float heldTime) {
  InputEvent event{};
  event.table = kEventTable;
  event.device = device;
  event.eventType = kButton;
  event.keyCode = keyCode;
  event.heldTime = heldTime;
  // An empty optional gives an event without a name; an optional holding a null pointer gives one
  // with a name whose text is null.
  event.hasName = control.has_value();
  event.name.text = control.value_or(nullptr);
  return event;
}

InputEvent InputEvent::OtherEvent(std::uint32_t eventType) {
  // Starts from a button event to get a table and a name, then changes the type, so only the type
  // tells it from a mouse button named "Look".
  InputEvent event = Button("Look", kMouse, 0);
  event.eventType = eventType;
  return event;
}

GameControls::GameControls() {
  assert(current == nullptr && "one controls singleton at a time");
  current = this;
  singleton = object.bytes;
  FieldAt<void*>(object.bytes, kTogglePOVHandler) = handler.bytes;
  FieldAt<const Handler*>(handler.bytes, 0) = kHandlerTable;
}

GameControls::~GameControls() {
  current = nullptr;
  singleton = nullptr;
}

void* GameControls::SingletonVariable() { return &singleton; }

void GameControls::SetControlledHandles(const std::vector<std::uint32_t>& handles) {
  // The object stores a raw pointer to the handles, so they are copied into a member that outlives
  // the caller's vector. The pointer is written after the copy, which may move the storage.
  controlledHandles = handles;
  FieldAt<std::uint32_t*>(object.bytes, kControlledHandles) = controlledHandles.data();
  SetControlledHandleCount(static_cast<std::uint32_t>(controlledHandles.size()));
}

// Leaves the handle pointer as it is, so a count of 0 can be tested with a list still in place.
void GameControls::SetControlledHandleCount(std::uint32_t count) {
  FieldAt<std::uint32_t>(object.bytes, kControlledHandleCount) = count;
}

bool GameControls::Send(InputEvent& event) {
  return reinterpret_cast<Handler>(TableEntryOf(handler.bytes, kHandlerSlot))(handler.bytes, &event);
}

bool GameControls::SendNoEvent() {
  return reinterpret_cast<Handler>(TableEntryOf(handler.bytes, kHandlerSlot))(handler.bytes, nullptr);
}

}  // namespace sim
