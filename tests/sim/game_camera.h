#pragma once
// The game's player camera: the singleton with its thirteen camera states, each of its own class whose
// table has the state's update in slot 3 and its operation 14, the scene-graph root with the game's
// camera object among its children, the field of view, and the frame loop that updates the current
// state through its table, as the game does once per frame, and then moves on to the next state the
// update asked for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/game_object.h"
#include "sim/game_scene.h"
#include "sim/game_scene_camera.h"

namespace sim {

inline constexpr std::uint64_t kPlayerCameraId = 514642;
inline constexpr std::uint64_t kSlot3RotationId = 49816;
inline constexpr std::uint64_t kExtraFieldOfViewId = 527997;

// A quaternion as the game keeps it.
struct Quaternion {
  float w, x, y, z;
};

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
  static constexpr std::size_t kCameraRoot = 0x20;
  static constexpr std::size_t kCurrentState = 0x28;
  static constexpr std::size_t kStates = 0xB8;
  static constexpr std::size_t kFieldOfView = 0x13C;
  static constexpr std::size_t kYaw154 = 0x154;
  // Every state's:
  static constexpr std::size_t kStateRefCount = 0x08;
  static constexpr std::size_t kUpdateSlot = 3;
  static constexpr std::size_t kOperation14Slot = 14;
  // The third-person and horseback states':
  static constexpr std::size_t kStatePositionNode = 0x30;
  static constexpr std::size_t kStateTransformNode = 0x38;
  static constexpr std::size_t kStatePosition = 0x40;
  static constexpr std::size_t kStateRotation = 0x4C;
  static constexpr std::size_t kStateOffset = 0x5C;
  static constexpr std::size_t kStateOffsetCopy = 0x68;
  static constexpr std::size_t kStateZoom = 0x74;
  static constexpr std::size_t kStateValue78 = 0x78;
  static constexpr std::size_t kStateYaw7C = 0x7C;
  static constexpr std::size_t kStateYaw80 = 0x80;
  static constexpr std::size_t kStateValue84 = 0x84;
  static constexpr std::size_t kStateFlagDC = 0xDC;
  static constexpr std::size_t kHorseValueEC = 0xEC;
  // The transition state's:
  static constexpr std::size_t kTransitionFrom = 0x28;
  static constexpr std::size_t kTransitionTo = 0x30;
  // The slot-3 state's:
  static constexpr std::size_t kSlot3Position = 0x30;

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
  std::uint32_t StateRefCount(std::size_t slot) const;

  // A field of a state at its byte offset (the named offsets above).
  template <class T>
  T& StateField(std::size_t slot, std::size_t offset) {
    return FieldAt<T>(states[slot].bytes, offset);
  }
  Point StatePoint(std::size_t slot, std::size_t offset) const;
  void SetStatePoint(std::size_t slot, std::size_t offset, const Point& point);
  Quaternion StateRotation(std::size_t slot) const;
  // The transition state going from one slot's state to another's.
  void SetTransition(std::size_t fromSlot, std::size_t toSlot);
  // The two scene objects of a third-person state (null allowed).
  void SetStateNodes(std::size_t slot, SceneObject* positionNode, SceneObject* transformNode);

  // The rotation a state's operation 14 puts into its quaternion while its flag at +0xDC is set: the
  // player's free look. With the flag clear it puts the identity there.
  void SetLookRotation(std::size_t slot, float pitch, float yaw);
  // The game's quaternion of a camera rotation, as the game's states hold it.
  static Quaternion QuaternionOf(float pitch, float yaw);
  struct Operation14Call {
    std::size_t slot;
    std::uint8_t flag;  // the byte at +0xDC during the call
  };
  // How often operation 14 ran, and its last two calls, the older first (recorded without allocating,
  // so a benchmark can count).
  std::size_t Operation14Count() const { return operation14Count; }
  const std::array<Operation14Call, 2>& LastOperation14Calls() const { return lastOperation14Calls; }
  // What each call of operation 14 does besides, before it answers: a test's way into the middle of
  // the camera's update, which asks for its rotation there.
  std::function<void()> duringOperation14;

  // The scene graph: the root at +0x20 lists another scene object first, then the camera object.
  SceneObject& Root() { return root; }
  SceneObject& OtherChild() { return otherChild; }
  SceneCamera& CameraObject() { return cameraObject; }
  void SetRootPresent(bool present);

  void SetFieldOfView(float degrees);
  // The game's extra field of view, which it sets anew at the start of every frame to this value.
  float gameExtraFieldOfView = 0.0f;
  static float& ExtraFieldOfView();
  static void* ExtraFieldOfViewVariable() { return &ExtraFieldOfView(); }

  // The game's routine giving the slot-3 state a rotation, and what it was given.
  static void* Slot3RotationFunction();
  struct Slot3Rotation {
    const void* state;
    Quaternion rotation;
  };
  const std::vector<Slot3Rotation>& Slot3Rotations() const { return slot3Rotations; }

  // The next state the game holds for its next frame, counted by the holder (null: none).
  void SetNextState(std::size_t slot);

  // One game frame: the extra field of view set anew, the current state's update through its table,
  // then the next state, if the update asked for one, made current and its holder's count given back.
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
  std::array<Quaternion, kStateCount> lookRotations{};
  SceneObject root;
  SceneObject otherChild;
  SceneCamera cameraObject;
  void* nextState = nullptr;
  std::vector<Update> updates;
  std::size_t operation14Count = 0;
  std::array<Operation14Call, 2> lastOperation14Calls{};
  std::vector<Slot3Rotation> slot3Rotations;
};

}  // namespace sim
