#include "sim/game_camera.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "sim/game_object.h"
#include "sim/game_player.h"

namespace sim {

namespace {

constexpr std::size_t kTableSize = 16;
using Operation = void (*)(void* state, void* next);

GameCamera* current = nullptr;
void* singleton = nullptr;

void NotCalledByTheGame(void*, void*) { std::abort(); }

}  // namespace

struct GameCameraRecorder {
  template <std::size_t kSlot>
  static void StateUpdate(void* state, void* next) {
    current->updates.push_back({kSlot, state, next, current->player.RefCount()});
  }
};

namespace {

// One class, so one table, per camera state; constant, so in read-only memory like the game's.
template <std::size_t kSlot>
constexpr Operation kStateTable[kTableSize] = {
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, GameCameraRecorder::StateUpdate<kSlot>,
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame,
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame,
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame,
};

template <std::size_t... kSlot>
constexpr std::array<const Operation*, sizeof...(kSlot)> StateTables(std::index_sequence<kSlot...>) {
  return {kStateTable<kSlot>...};
}
template <std::size_t... kSlot>
constexpr std::array<Operation, sizeof...(kSlot)> OwnUpdates(std::index_sequence<kSlot...>) {
  return {GameCameraRecorder::StateUpdate<kSlot>...};
}
constexpr auto kStateTables = StateTables(std::make_index_sequence<GameCamera::kStateCount>());
// Apart from the tables, which the plugin swaps: what the game itself put there.
constexpr auto kOwnUpdates = OwnUpdates(std::make_index_sequence<GameCamera::kStateCount>());

}  // namespace

GameCamera::GameCamera(const GamePlayer& player) : player(player) {
  assert(current == nullptr && "one player camera at a time");
  current = this;
  singleton = object.bytes;
  for (std::size_t slot = 0; slot < kStateCount; ++slot) {
    FieldAt<const Operation*>(states[slot].bytes, 0) = kStateTables[slot];
    FieldAt<std::uint32_t>(states[slot].bytes, kStateRefCount) = 1;
    FieldAt<void*>(object.bytes, kStates + slot * sizeof(void*)) = states[slot].bytes;
  }
  SetCurrentState(kFirstPersonSlot);
}

GameCamera::~GameCamera() {
  current = nullptr;
  singleton = nullptr;
}

void* GameCamera::SingletonVariable() { return &singleton; }

void GameCamera::SetCurrentState(std::size_t slot) { FieldAt<void*>(object.bytes, kCurrentState) = State(slot); }

void GameCamera::SetCurrentStateObject(void* state) { FieldAt<void*>(object.bytes, kCurrentState) = state; }

void GameCamera::EmptySlot(std::size_t slot) { FieldAt<void*>(object.bytes, kStates + slot * sizeof(void*)) = nullptr; }

void GameCamera::ShareClass(std::size_t slot, std::size_t classOf) {
  FieldAt<const Operation*>(states[slot].bytes, 0) = kStateTables[classOf];
}

void GameCamera::SetStateZoom(std::size_t slot, float zoom) { FieldAt<float>(State(slot), kStateZoom) = zoom; }

void GameCamera::RunFrame() {
  void* state = FieldAt<void*>(object.bytes, kCurrentState);
  reinterpret_cast<Operation>(TableEntryOf(state, kUpdateSlot))(state, &nextState);
}

const void* GameCamera::OwnUpdate(std::size_t slot) { return reinterpret_cast<const void*>(kOwnUpdates[slot]); }

const void* GameCamera::UpdateEntry(std::size_t slot) { return TableEntryOf(State(slot), kUpdateSlot); }

}  // namespace sim
