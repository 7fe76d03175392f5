/*
 * Builds a camera singleton and its states from raw byte blocks, with fields written at fixed
 * offsets and a table of plain functions at the head of each state. RunFrame calls the current
 * state's update through that table, so an entry swapped in by the plugin runs in place of the
 * recording one. The recording functions have no instance of their own and find the camera through
 * a file-wide pointer, so one camera at most may live at a time. Tests set fields and the next
 * state before a frame, then read the recorded calls and quaternions after it.
 */
#include "sim/game_camera.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "sim/game_object.h"
#include "sim/game_player.h"

namespace sim {

namespace {

constexpr std::size_t kTableSize = 16;
using Operation = void (*)(void* state, void* next);

GameCamera* current = nullptr;
void* singleton = nullptr;
float extraFieldOfView = 0.0f;

// Fills the table entries the simulation gives no behaviour, so a call through a wrong slot ends
// the process instead of passing unnoticed.
void NotCalledByTheGame(void*, void*) { std::abort(); }

constexpr Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Stores w first, then x, y and z, as four consecutive floats from +0x4C to +0x58; StateRotation
// reads them back in the same order.
void WriteQuaternion(void* state, const Quaternion& q) {
  const float floats[4] = {q.w, q.x, q.y, q.z};
  for (std::size_t i = 0; i < 4; ++i) FieldAt<float>(state, GameCamera::kStateRotation + 4 * i) = floats[i];
}

}  // namespace

struct GameCameraRecorder {
  template <std::size_t kSlot>
  static void StateUpdate(void* state, void* next) {
    // `next` is the address of the camera's nextState, not a state. This update only records it
    // and leaves the variable alone, so a state change comes from SetNextState or from code that
    // writes through the pointer.
    current->updates.push_back({kSlot, state, next, current->player.RefCount()});
  }

  // The game's operation takes the state alone; the second parameter, never read, keeps the table's
  // entries of one type, so that the table can be constant.
  template <std::size_t kSlot>
  static void Operation14(void* state, void*) {
    // The flag is read before the hook runs, so a hook that changes it affects the next call only.
    // The look rotation is read after the hook, so a rotation set there already counts for this
    // call.
    const std::uint8_t flag = FieldAt<std::uint8_t>(state, GameCamera::kStateFlagDC);
    // Shifts the pair by one: after calls A, B and C it holds B, C. After a single call the first
    // element is still the zeroed default.
    current->lastOperation14Calls = {current->lastOperation14Calls[1], GameCamera::Operation14Call{kSlot, flag}};
    ++current->operation14Count;
    if (current->duringOperation14) current->duringOperation14();
    WriteQuaternion(state, flag != 0 ? current->lookRotations[kSlot] : kIdentity);
  }

  static void Slot3Rotation(void* state, const float* quaternion) {
    current->slot3Rotations.push_back({state, {quaternion[0], quaternion[1], quaternion[2], quaternion[3]}});
  }
};

namespace {

// One class, so one table, per camera state; constant, so in read-only memory like the game's.
template <std::size_t kSlot>
constexpr Operation kStateTable[kTableSize] = {
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, GameCameraRecorder::StateUpdate<kSlot>,
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame,
    NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame, NotCalledByTheGame,
    NotCalledByTheGame, NotCalledByTheGame, GameCameraRecorder::Operation14<kSlot>, NotCalledByTheGame,
};

// Expands 0 to 12 into one table address per slot, so the index in the array is also the slot
// number compiled into that table's functions.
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
  // Each state starts with a count of 1, standing for the camera's own hold on it, so a test sees
  // any count taken or given back as a difference from 1.
  for (std::size_t slot = 0; slot < kStateCount; ++slot) {
    FieldAt<const Operation*>(states[slot].bytes, 0) = kStateTables[slot];
    FieldAt<std::uint32_t>(states[slot].bytes, kStateRefCount) = 1;
    FieldAt<void*>(object.bytes, kStates + slot * sizeof(void*)) = states[slot].bytes;
    lookRotations[slot] = kIdentity;
  }
  root.SetChildren({otherChild.Address(), cameraObject.Address()});
  SetRootPresent(true);
  SetFieldOfView(75.0f);
  extraFieldOfView = gameExtraFieldOfView;
  SetCurrentState(kFirstPersonSlot);
}

GameCamera::~GameCamera() {
  current = nullptr;
  singleton = nullptr;
}

void* GameCamera::SingletonVariable() { return &singleton; }

void GameCamera::SetCurrentState(std::size_t slot) { FieldAt<void*>(object.bytes, kCurrentState) = State(slot); }

void GameCamera::SetCurrentStateObject(void* state) { FieldAt<void*>(object.bytes, kCurrentState) = state; }

// Clears only the camera's pointer to the state. The state's bytes, table and count stay, so State
// and UpdateEntry still work for the slot.
void GameCamera::EmptySlot(std::size_t slot) { FieldAt<void*>(object.bytes, kStates + slot * sizeof(void*)) = nullptr; }

// The slot number belongs to the table's functions, not to the object. After ShareClass(10, 9), an
// update of state 10 is recorded as slot 9 with state 10's address, and its operation 14 uses the
// look rotation of slot 9.
void GameCamera::ShareClass(std::size_t slot, std::size_t classOf) {
  FieldAt<const Operation*>(states[slot].bytes, 0) = kStateTables[classOf];
}

void GameCamera::SetStateZoom(std::size_t slot, float zoom) { StateField<float>(slot, kStateZoom) = zoom; }

std::uint32_t GameCamera::StateRefCount(std::size_t slot) const {
  return FieldAt<std::uint32_t>(states[slot].bytes, kStateRefCount);
}

Point GameCamera::StatePoint(std::size_t slot, std::size_t offset) const {
  const void* state = states[slot].bytes;
  return {FieldAt<float>(state, offset), FieldAt<float>(state, offset + 4), FieldAt<float>(state, offset + 8)};
}

void GameCamera::SetStatePoint(std::size_t slot, std::size_t offset, const Point& point) {
  StateField<float>(slot, offset) = point.x;
  StateField<float>(slot, offset + 4) = point.y;
  StateField<float>(slot, offset + 8) = point.z;
}

Quaternion GameCamera::StateRotation(std::size_t slot) const {
  const void* state = states[slot].bytes;
  return {FieldAt<float>(state, kStateRotation), FieldAt<float>(state, kStateRotation + 4),
          FieldAt<float>(state, kStateRotation + 8), FieldAt<float>(state, kStateRotation + 12)};
}

// Stores bare pointers; neither state's count goes up.
void GameCamera::SetTransition(std::size_t fromSlot, std::size_t toSlot) {
  StateField<void*>(kTransitionSlot, kTransitionFrom) = State(fromSlot);
  StateField<void*>(kTransitionSlot, kTransitionTo) = State(toSlot);
}

void GameCamera::SetStateNodes(std::size_t slot, SceneObject* positionNode, SceneObject* transformNode) {
  StateField<void*>(slot, kStatePositionNode) = positionNode != nullptr ? positionNode->Address() : nullptr;
  StateField<void*>(slot, kStateTransformNode) = transformNode != nullptr ? transformNode->Address() : nullptr;
}

void GameCamera::SetLookRotation(std::size_t slot, float pitch, float yaw) {
  lookRotations[slot] = QuaternionOf(pitch, yaw);
}

// The game's states turn the other way round than glm's angles: a positive pitch looks down, a growing
// yaw turns clockwise seen from above.
Quaternion GameCamera::QuaternionOf(float pitch, float yaw) {
  // Angles are in radians. A pitch of 0 and a yaw of pi/2 give a half angle of -pi/4 about z, so w
  // is about 0.707, z about -0.707, and x and y are 0.
  const glm::quat q(glm::vec3(-pitch, 0.0f, -yaw));
  return {q.w, q.x, q.y, q.z};
}

void GameCamera::SetRootPresent(bool present) {
  FieldAt<void*>(object.bytes, kCameraRoot) = present ? root.Address() : nullptr;
}

void GameCamera::SetFieldOfView(float degrees) { FieldAt<float>(object.bytes, kFieldOfView) = degrees; }

float& GameCamera::ExtraFieldOfView() { return extraFieldOfView; }

void* GameCamera::Slot3RotationFunction() { return reinterpret_cast<void*>(&GameCameraRecorder::Slot3Rotation); }

// Takes the count that RunFrame gives back. With slot 9 the count goes from 1 to 2 here, and
// returns to 1 once the frame has made that state current.
void GameCamera::SetNextState(std::size_t slot) {
  nextState = State(slot);
  ++StateField<std::uint32_t>(slot, kStateRefCount);
}

void GameCamera::RunFrame() {
  // Set before the update, so whatever the last frame left in the variable is gone and changes
  // made during this update last until the next frame.
  extraFieldOfView = gameExtraFieldOfView;
  void* state = FieldAt<void*>(object.bytes, kCurrentState);
  reinterpret_cast<Operation>(TableEntryOf(state, kUpdateSlot))(state, &nextState);
  if (nextState == nullptr) return;
  SetCurrentStateObject(nextState);
  --FieldAt<std::uint32_t>(nextState, kStateRefCount);
  nextState = nullptr;
}

// Comes from the constant copy, so comparing it with UpdateEntry shows whether the slot's table
// entry has been swapped.
const void* GameCamera::OwnUpdate(std::size_t slot) { return reinterpret_cast<const void*>(kOwnUpdates[slot]); }

const void* GameCamera::UpdateEntry(std::size_t slot) { return TableEntryOf(State(slot), kUpdateSlot); }

}  // namespace sim
