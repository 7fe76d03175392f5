#pragma once
// The game's situation as the camera sees it: which of the game's camera modes is active, what the
// player is doing, and the small tests over an actor and the player camera they are built from. Every
// call reads the game afresh; only the bow-aim delay keeps state between calls.

#include <bitset>
#include <cstdint>

struct GameActor;
struct GamePlayerCamera;
struct GameSpell;
struct GameWeapon;

namespace GameState {

enum class CameraState : std::uint8_t {
  FirstPerson = 0,
  Thirdperson = 1,
  ThirdpersonCombat = 2,
  Slot2 = 3,
  Slot7 = 4,
  Transition = 5,
  Slot8 = 6,
  Slot1 = 7,
  Slot3 = 8,
  Slot4 = 9,
  Slot5 = 10,
  Horseback = 11,
  Slot11 = 12,
  Slot12 = 13,
  Unknown = 14,
};

enum class PlayerAction : std::uint8_t {
  Standing = 0,
  Walking = 1,
  Running = 2,
  Sprinting = 3,
  Sneaking = 4,
  Swimming = 5,
  CameraSlot5 = 6,
  Sitting = 7,
  SittingFirstPerson = 8,
  SitStateHigh = 9,
  BowAim = 10,
  // 11 is never produced.
  HorsebackFlagged = 12,
  HorsebackFirstPerson = 13,
  Slot12FirstPerson = 14,
  VampireLord = 15,
  Werewolf = 16,
  Slot12 = 17,
};

// The first of sixteen ordered tests that holds decides; Unknown when the current state is none of
// the camera's states.
CameraState GetCameraState(const GameActor* player, const GamePlayerCamera* camera);
// The action the offsets are chosen by, given the controller's camera state of this frame and whether
// the game's camera is in one of its third-person modes.
PlayerAction GetPlayerAction(const GameActor* player, const GamePlayerCamera* camera, CameraState currentState,
                             bool thirdPersonActive);

// The actor's flag words as read; a set bit the camera does not know is reported, never dropped.
std::bitset<32> GetMovementBits(const GameActor* actor);
std::bitset<32> GetActionBits(const GameActor* actor);

bool IsFirstPerson(const GameActor* player, const GamePlayerCamera* camera);
bool IsThirdPerson(const GameActor* player, const GamePlayerCamera* camera);
bool IsThirdPersonCombat(const GameActor* player, const GamePlayerCamera* camera);
bool IsHorseback(const GameActor* player, const GamePlayerCamera* camera);

bool IsInSlot1(const GamePlayerCamera* camera);
bool IsInSlot2(const GamePlayerCamera* camera);
bool IsInSlot3(const GamePlayerCamera* camera);
bool IsInSlot4(const GamePlayerCamera* camera);
bool IsInSlot5(const GamePlayerCamera* camera);
bool IsInTransition(const GamePlayerCamera* camera);
bool IsInSlot7(const GamePlayerCamera* camera);
bool IsInSlot8(const GamePlayerCamera* camera);
bool IsInSlot11(const GamePlayerCamera* camera);
bool IsInSlot12(const GamePlayerCamera* camera);

// Flags of the player's skinned face node; false without 3D, root or node. Only the player is read.
bool IsFaceNodeFlag0Set(const GameActor* player, const GamePlayerCamera* camera);
bool IsFaceNodeFlag26Clear(const GameActor* player, const GamePlayerCamera* camera);

bool IsWeaponDrawn(const GameActor* actor);
// The object in the first or second hand slot when it is a weapon, else null.
const GameWeapon* GetEquippedWeapon(const GameActor* actor, bool firstSlot);
bool IsMeleeWeaponDrawn(const GameActor* actor);
bool IsRangedWeaponDrawn(const GameActor* actor);
// With a bow in one hand and a crossbow in the other both hold: test the crossbow first.
bool IsBowDrawn(const GameActor* actor);
bool IsCrossbowDrawn(const GameActor* actor);
bool IsMagicDrawn(const GameActor* actor);
bool IsMagicWeaponEquipped(const GameActor* actor, bool firstSlot);
bool IsSpellCountedAsMagic(const GameSpell* spell);

// With compatAGO on and no crossbow drawn, a drawn bow counts as aimed only a moment after the game
// first shows the draw; this updates that delay.
bool IsBowAiming(const GameActor* actor);

bool IsWalking(const GameActor* actor);
bool IsRunning(const GameActor* actor);
bool IsSprinting(const GameActor* actor);
bool IsSneaking(const GameActor* actor);
bool IsSwimming(const GameActor* actor);
bool IsSitting(const GameActor* actor);
bool IsSitStateHigh(const GameActor* actor);
bool HasActionBits3And12AndMovementBit16(const GameActor* actor);

// Race names compare byte by byte, case included.
bool IsVampireLord(const GameActor* actor);
bool IsWerewolf(const GameActor* actor);

}  // namespace GameState
