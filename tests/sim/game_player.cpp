/*
 * Simulates the player object in storage that lasts for the whole process, with hand-built
 * function tables at the offsets where the plugin looks for them. Calls through those tables land
 * in static recorder functions, which find the live GamePlayer through `current`, record the call
 * and answer with what the test set. The constructor must therefore have run before a table is
 * used, and only one player may exist at a time.
 */
#include "sim/game_player.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdlib>

#include "sim/game_object.h"
#include "sim/game_runtime_cast.h"

namespace sim {

namespace {

using MenuEventHandler = std::uint32_t (*)(void* sink, void* event, void* dispatcher);

GamePlayer* current = nullptr;
void* playerPointer = nullptr;
ObjectBytes<0x300> playerObject;

// Fills the sink slots that should stay unused, so a call through a wrong slot index ends the test
// at once.
std::uint32_t NotCalledByTheGame(void*, void*, void*) { std::abort(); }

struct MenuEvent {
  const char* menuName;  // interned text
  bool opening;
};
static_assert(offsetof(MenuEvent, opening) == 0x08);

}  // namespace

struct GamePlayerRecorder {
  static std::uint32_t ProcessMenuEvent(void* sink, void* event, void* dispatcher) {
    // The hook runs before the call is recorded, so while a test holds it there, MenuEventCalls()
    // does not yet show this call.
    if (current->beforeMenuHandlerAnswers) current->beforeMenuHandlerAnswers();
    current->menuEventCalls.push_back({sink, event, dispatcher});
    return current->menuEventResult;
  }
  // An actor pointer other than the player's own gets null, even when ammunition is set.
  static void* EquippedAmmo(void* actor) { return actor == current->object.bytes ? current->equippedAmmo : nullptr; }

  static void ReadMotionVector(void*, float* out) {
    ++current->motionVectorReads;
    out[0] = current->motionVector.x;
    out[1] = current->motionVector.y;
    out[2] = current->motionVector.z;
  }
};

namespace {

constexpr MenuEventHandler kSinkTable[] = {NotCalledByTheGame, GamePlayerRecorder::ProcessMenuEvent,
                                           NotCalledByTheGame, NotCalledByTheGame};

void NotCalledOnThePlayer() { std::abort(); }

// The player's class table up to the last slot the plugin calls.
const std::array<TableEntry, GamePlayer::kGetEquippedAmmoSlot + 1>& PlayerTable() {
  // Built once and shared by successive players; with the last used slot at 158 it has 159
  // entries.
  static const auto table = [] {
    std::array<TableEntry, GamePlayer::kGetEquippedAmmoSlot + 1> slots;
    slots.fill(reinterpret_cast<TableEntry>(&NotCalledOnThePlayer));
    slots[GamePlayer::kReadMotionVectorSlot] = reinterpret_cast<TableEntry>(&GamePlayerRecorder::ReadMotionVector);
    slots[GamePlayer::kGetEquippedAmmoSlot] = reinterpret_cast<TableEntry>(&GamePlayerRecorder::EquippedAmmo);
    return slots;
  }();
  return table;
}

}  // namespace

GamePlayer::GamePlayer() : object(playerObject) {
  assert(current == nullptr && "one player at a time");
  current = this;
  // Wipes what an earlier player left behind, so it has to come before the fields below are
  // written.
  object = {};
  playerPointer = object.bytes;
  FieldAt<const TableEntry*>(object.bytes, 0) = PlayerTable().data();
  FieldAt<std::uint32_t>(object.bytes, kRefCount) = 1;
  FieldAt<const MenuEventHandler*>(MenuEventSink(), 0) = kSinkTable;
  FieldAt<const MenuEventHandler*>(OtherMenuEventSink(), 0) = kSinkTable;
  RegisterCastTarget(object.bytes, kActorRecord);
}

GamePlayer::~GamePlayer() {
  UnregisterCastTarget(object.bytes);
  current = nullptr;
  playerPointer = nullptr;
}

void* GamePlayer::PointerVariable() { return &playerPointer; }

// Changes only the global pointer; the object keeps its contents and can be made present again.
void GamePlayer::SetPresent(bool present) { playerPointer = present ? object.bytes : nullptr; }

std::uint32_t GamePlayer::RefCount() const { return FieldAt<std::uint32_t>(object.bytes, kRefCount); }

void GamePlayer::SetPitch(float pitch) { FieldAt<float>(object.bytes, kPitch) = pitch; }

float GamePlayer::Pitch() const { return FieldAt<float>(object.bytes, kPitch); }

std::uint32_t GamePlayer::SendMenuEvent(void* sink, const char* menuName, bool opening) {
  // The event lives only for this call, so the address kept in MenuEventCalls() may be compared
  // but not read afterwards.
  MenuEvent event{menuName, opening};
  static int dispatcher;
  // The slot is read from the sink's table at each call, so a handler put there later is the one
  // that runs.
  return reinterpret_cast<MenuEventHandler>(TableEntryOf(sink, kHandlerSlot))(sink, &event, &dispatcher);
}

std::uint32_t GamePlayer::SendNoMenuEvent(void* sink) {
  static int dispatcher;
  return reinterpret_cast<MenuEventHandler>(TableEntryOf(sink, kHandlerSlot))(sink, nullptr, &dispatcher);
}

}  // namespace sim
