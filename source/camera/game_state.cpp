/*
 * Works out from the game's own objects which camera state is current, what the player is doing
 * and which weapon or magic is in hand. Small predicates each test a slot, a bit or a kind;
 * GetCameraState and GetPlayerAction call them in a fixed order and the first match wins, so
 * moving a test changes the answer. The bit tests read their words through GetMovementBits and
 * GetActionBits, which also check for unknown bits. IsBowAiming keeps a latch and a delay in
 * file-level variables, so its answer depends on earlier calls.
 */
#include "camera/game_state.h"

#include <cstring>

#include "camera/game_state_known_bits.h"
#include "config/user_config.h"
#include "frame_timer.h"
#include "game/game_actor.h"
#include "game/game_actor_process.h"
#include "game/game_form.h"
#include "game/game_loaded_data.h"
#include "game/game_player_camera.h"
#include "game/game_race.h"
#include "game/game_runtime_cast.h"
#include "game/game_scene_object.h"
#include "game/game_spell.h"
#include "kit/string_cache.h"

namespace GameState {

namespace {

// Bits of the movement word and of the action word that the tests below look at.
constexpr std::size_t kPairBits01[] = {0, 1};
constexpr std::size_t kPairBits23[] = {2, 3};
constexpr std::size_t kWalkBit = 6;
constexpr std::size_t kRunBit = 7;
constexpr std::size_t kSprintBit = 8;
constexpr std::size_t kSneakBit = 9;
constexpr std::size_t kSwimBit = 10;
// The lowest of four bits, 14 to 17, that IsSitStateHigh reads as one number; IsSitting looks at
// the lower two alone.
constexpr std::size_t kSitStateLowestBit = 14;
constexpr unsigned long kSitStateHighFrom = 6;
// This bit also lies inside the four-bit sit number, where it is worth 4.
constexpr std::size_t kMovementBit16 = 16;
constexpr std::size_t kAimLatchBit29 = 29;
constexpr std::size_t kAimResetBit30 = 30;
constexpr std::size_t kAimHeldBit31 = 31;
constexpr std::size_t kActionBit3 = 3;
constexpr std::size_t kWeaponDrawnBit = 6;
constexpr std::size_t kActionBit12 = 12;

// The bow-aim delay waits this long after the draw is first seen: single precision widened.
constexpr double kBowAimDelaySeconds = static_cast<double>(0.1f);

constexpr const char* kFaceNodeName = "BSFaceGenNiNodeSkinned";
constexpr std::uint32_t kFaceNodeFlag0 = std::uint32_t{1} << 0;
constexpr std::uint32_t kFaceNodeFlag26 = std::uint32_t{1} << 26;

UnknownBitReport unknownMovementBits("movement");
UnknownBitReport unknownActionBits("action");

// What IsBowAiming remembers between calls, held once for all actors. aimDelayEnd means something
// only while aimDelayStarted is true.
bool aimHoldLatched = false;
bool aimDelayStarted = false;
float aimDelayEnd = 0.0f;

// A config must be current before a test that reads a setting runs, since the pointer is
// dereferenced directly.
const Config::UserConfig& Settings() { return *Config::GetCurrentConfig(); }

bool EitherSet(const std::bitset<32>& bits, const std::size_t (&pair)[2]) { return bits[pair[0]] || bits[pair[1]]; }

// Walking, running and sprinting each need a bit of both pairs besides their own.
bool IsMovingWith(const GameActor* actor, std::size_t ownBit) {
  const std::bitset<32> movement = GetMovementBits(actor);
  // Bits 0, 2 and 6 together (the word 69) count as walking; bit 6 alone (64) does not.
  return EitherSet(movement, kPairBits01) && EitherSet(movement, kPairBits23) && movement[ownBit];
}

// compatIFPV: another plugin's first-person view shows itself by a flag of the player's face node
// while the game stays in a third-person mode.
bool FirstPersonViewShown(const GameActor* player, const GamePlayerCamera* camera) {
  // The setting is tested first, so the node search is skipped when it is off.
  return Settings().compatIFPV && IsFaceNodeFlag0Set(player, camera);
}

GameSceneObject* FindNode(const GameActor* actor, const StringCache::Ref& name) {
  const GameLoadedData* loaded = actor->reference.loadedData;
  // An actor without loaded data or a root node has nothing to search, and an empty name is not
  // looked up.
  if (loaded == nullptr || loaded->root == nullptr || *name.Data() == '\0') return nullptr;
  return loaded->root->FindByName(name);
}

// Each of these kinds comes as two numbers ten apart, and both must be accepted.
bool IsBowKind(std::uint8_t kind) { return kind == 7 || kind == 17; }
bool IsCrossbowKind(std::uint8_t kind) { return kind == 9 || kind == 19; }
bool IsRangedKind(std::uint8_t kind) { return IsBowKind(kind) || IsCrossbowKind(kind); }
bool IsMagicWeaponKind(std::uint8_t kind) { return kind == 8 || kind == 18; }

// One matching slot is enough. A slot without a weapon is passed over, so two such slots give
// false.
bool EitherWeaponHas(const GameActor* actor, bool (*kindTest)(std::uint8_t)) {
  for (const bool firstSlot : {true, false}) {
    const GameWeapon* weapon = GetEquippedWeapon(actor, firstSlot);
    if (weapon != nullptr && kindTest(weapon->kind)) return true;
  }
  return false;
}

// Uses the same slot order as GetEquippedWeapon, so one flag picks the spell and the weapon of the
// same hand.
GameSpell* EquippedSpell(const GameActor* actor, bool firstSlot) { return actor->equippedSpells[firstSlot ? 0 : 1]; }

// The match is exact and case-sensitive; an actor without a race matches no name.
bool RaceNameIs(const GameActor* actor, const char* name) {
  return actor->race != nullptr && std::strcmp(actor->race->name.Data(), name) == 0;
}

}  // namespace

std::bitset<32> GetMovementBits(const GameActor* actor) {
  const std::uint32_t bits = actor->movementBits;
  // The check only reports: unknown bits are not masked out of the result.
  unknownMovementBits.Check(bits, knownMovementBits);
  return bits;
}

std::bitset<32> GetActionBits(const GameActor* actor) {
  const std::uint32_t bits = actor->actionBits;
  unknownActionBits.Check(bits, knownActionBits);
  return bits;
}

CameraState GetCameraState(const GameActor* player, const GamePlayerCamera* camera) {
  // Tested before the slots, so a high sit state gives FirstPerson whichever slot is current.
  if (IsSitStateHigh(player)) return CameraState::FirstPerson;
  if (IsInSlot1(camera)) return CameraState::Slot1;
  if (IsInSlot7(camera)) return CameraState::Slot7;
  if (IsInTransition(camera)) return CameraState::Transition;
  if (IsInSlot8(camera)) return CameraState::Slot8;
  if (IsInSlot2(camera)) return CameraState::Slot2;
  if (IsInSlot11(camera)) return CameraState::Slot11;
  if (IsInSlot3(camera)) return CameraState::Slot3;
  if (IsInSlot4(camera)) return CameraState::Slot4;
  if (IsInSlot5(camera)) return CameraState::Slot5;
  // Has to precede the horseback and third-person tests. With compatIFPV on and face node flag 0
  // set, the third-person slot gives FirstPerson here, and IsThirdPerson would deny it below.
  if (IsFirstPerson(player, camera)) return CameraState::FirstPerson;
  if (IsHorseback(player, camera)) return CameraState::Horseback;
  if (IsInSlot12(camera)) return CameraState::Slot12;
  if (!IsThirdPerson(player, camera)) return CameraState::Unknown;
  // Combat is third person with the weapon drawn, so it must be asked before the plain state is
  // returned.
  if (IsThirdPersonCombat(player, camera)) return CameraState::ThirdpersonCombat;
  return CameraState::Thirdperson;
}

// currentState and thirdPersonActive are taken as the caller last stored them and are not worked
// out again, so they have to be up to date before the call.
PlayerAction GetPlayerAction(const GameActor* player, const GamePlayerCamera* camera, CameraState currentState,
                             bool thirdPersonActive) {
  // The race tests come first, so these two forms keep their own action even while riding, sitting
  // or sneaking.
  if (IsVampireLord(player)) return PlayerAction::VampireLord;
  if (IsWerewolf(player)) return PlayerAction::Werewolf;
  // The horse state itself, whatever compatIFPV makes of the camera state.
  if (camera->IsCurrent(GamePlayerCamera::kHorsebackSlot)) {
    if (!thirdPersonActive) return PlayerAction::HorsebackFirstPerson;
    return HasActionBits3And12AndMovementBit16(player) ? PlayerAction::HorsebackFlagged : PlayerAction::Standing;
  }
  if (IsInSlot12(camera)) {
    return currentState == CameraState::FirstPerson ? PlayerAction::Slot12FirstPerson : PlayerAction::Slot12;
  }
  // Must come before IsSitting: a sit number of 7 has both low bits set and would pass as plain
  // sitting.
  if (IsSitStateHigh(player)) return PlayerAction::SitStateHigh;
  if (IsInSlot5(camera)) return PlayerAction::CameraSlot5;
  if (IsSitting(player)) {
    return currentState == CameraState::FirstPerson ? PlayerAction::SittingFirstPerson : PlayerAction::Sitting;
  }
  // Aiming wins over sneaking and moving. With compatAGO the latch and delay inside advance only
  // on calls that get this far.
  if (IsBowAiming(player)) return PlayerAction::BowAim;
  if (IsSneaking(player)) return PlayerAction::Sneaking;
  if (IsSwimming(player)) return PlayerAction::Swimming;
  if (IsSprinting(player)) return PlayerAction::Sprinting;
  if (IsWalking(player)) return PlayerAction::Walking;
  if (IsRunning(player)) return PlayerAction::Running;
  // Also the answer for movement bits that fit none of the tests above.
  return PlayerAction::Standing;
}

bool IsFirstPerson(const GameActor* player, const GamePlayerCamera* camera) {
  return camera->IsCurrent(GamePlayerCamera::kFirstPersonSlot) || FirstPersonViewShown(player, camera);
}

bool IsThirdPerson(const GameActor* player, const GamePlayerCamera* camera) {
  return camera->IsCurrent(GamePlayerCamera::kThirdPersonSlot) && !FirstPersonViewShown(player, camera);
}

bool IsThirdPersonCombat(const GameActor* player, const GamePlayerCamera* camera) {
  return IsThirdPerson(player, camera) && IsWeaponDrawn(player);
}

bool IsHorseback(const GameActor* player, const GamePlayerCamera* camera) {
  return camera->IsCurrent(GamePlayerCamera::kHorsebackSlot) && !FirstPersonViewShown(player, camera);
}

bool IsInSlot1(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot1); }
bool IsInSlot2(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot2); }
bool IsInSlot3(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot3); }
bool IsInSlot4(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot4); }
bool IsInSlot5(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot5); }
bool IsInTransition(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kTransitionSlot); }
bool IsInSlot7(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot7); }
bool IsInSlot8(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot8); }
bool IsInSlot11(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot11); }
bool IsInSlot12(const GamePlayerCamera* camera) { return camera->IsCurrent(GamePlayerCamera::kSlot12); }

bool IsFaceNodeFlag0Set(const GameActor* player, const GamePlayerCamera*) {
  // Built on the first call and reused, so the name is not made again every frame.
  static const StringCache::Ref faceNodeName(kFaceNodeName);
  const GameSceneObject* node = FindNode(player, faceNodeName);
  return node != nullptr && (node->flags & kFaceNodeFlag0) != 0;
}

bool IsFaceNodeFlag26Clear(const GameActor* player, const GamePlayerCamera*) {
  static const StringCache::Ref faceNodeName(kFaceNodeName);
  const GameSceneObject* node = FindNode(player, faceNodeName);
  // A missing node gives false as well, so false does not prove that the flag is set.
  return node != nullptr && (node->flags & kFaceNodeFlag26) == 0;
}

bool IsWeaponDrawn(const GameActor* actor) { return GetActionBits(actor)[kWeaponDrawnBit]; }

// Null means no process, an empty slot or an object that is not a weapon; callers need not tell
// them apart.
const GameWeapon* GetEquippedWeapon(const GameActor* actor, bool firstSlot) {
  const GameActorProcess* process = actor->process;
  if (process == nullptr) return nullptr;
  const GameForm* object = process->equippedObjects[firstSlot ? 0 : 1];
  if (object == nullptr || !object->IsWeapon()) return nullptr;
  // The cast relies on the IsWeapon test just above.
  return reinterpret_cast<const GameWeapon*>(object);
}

bool IsMeleeWeaponDrawn(const GameActor* actor) {
  // Melee means not ranged here, so kinds 8 and 18, which IsMagicWeaponKind accepts, count too.
  // With a ranged weapon in the other slot, IsRangedWeaponDrawn is true at the same time.
  return IsWeaponDrawn(actor) && EitherWeaponHas(actor, [](std::uint8_t kind) { return !IsRangedKind(kind); });
}

bool IsRangedWeaponDrawn(const GameActor* actor) {
  return IsWeaponDrawn(actor) && EitherWeaponHas(actor, IsRangedKind);
}

bool IsBowDrawn(const GameActor* actor) { return IsWeaponDrawn(actor) && EitherWeaponHas(actor, IsBowKind); }

bool IsCrossbowDrawn(const GameActor* actor) { return IsWeaponDrawn(actor) && EitherWeaponHas(actor, IsCrossbowKind); }

// Needs both in the same slot: an equipped item that really is a spell, and a weapon of kind 8 or
// 18.
bool IsMagicWeaponEquipped(const GameActor* actor, bool firstSlot) {
  GameSpell* spell = EquippedSpell(actor, firstSlot);
  if (spell == nullptr) return false;
  // The slot's pointer type is not taken on trust; an object that fails the runtime cast is not
  // counted.
  if (Game::RuntimeCast<GameSpell>(spell, GameTypeRecords::kMagicItem, GameTypeRecords::kSpellItem) == nullptr) {
    return false;
  }
  const GameWeapon* weapon = GetEquippedWeapon(actor, firstSlot);
  return weapon != nullptr && IsMagicWeaponKind(weapon->kind);
}

bool IsSpellCountedAsMagic(const GameSpell* spell) {
  if (spell == nullptr) return false;
  const bool countedKind = spell->kind == 0 || spell->kind == 9 || spell->kind == 13;
  // All three conditions must hold: kind 9 with valueD4 at 0 is not counted.
  return countedKind && spell->valueD4 != 0 && spell->valueD0 != 0;
}

bool IsMagicDrawn(const GameActor* actor) {
  if (!IsWeaponDrawn(actor)) return false;
  if (IsMagicWeaponEquipped(actor, false) || IsMagicWeaponEquipped(actor, true)) return true;
  // A spell counts in a hand that holds no weapon.
  for (const bool firstSlot : {true, false}) {
    if (IsSpellCountedAsMagic(EquippedSpell(actor, firstSlot)) && GetEquippedWeapon(actor, firstSlot) == nullptr) {
      return true;
    }
  }
  return false;
}

// Without compatAGO, and for a crossbow in any case, the answer comes straight from the movement
// bits. With it, a bow counts as aimed only once bit 29 has been seen during the hold and the
// delay has run out.
bool IsBowAiming(const GameActor* actor) {
  const std::bitset<32> movement = GetMovementBits(actor);
  GetActionBits(actor);  // read for its report of unknown bits only

  const bool crossbow = IsCrossbowDrawn(actor);
  if (!Settings().compatAGO || crossbow) {
    // A bow needs bit 31 alone; a crossbow needs bit 29 as well.
    return movement[kAimHeldBit31] && (!crossbow || movement[kAimLatchBit29]);
  }

  // Letting go or bit 30 clears both flags, so the next draw waits out the whole delay again.
  if (!movement[kAimHeldBit31] || movement[kAimResetBit30]) {
    aimHoldLatched = false;
    aimDelayStarted = false;
    return false;
  }
  // Stays latched when bit 29 goes out again, as long as bit 31 is held and bit 30 is clear.
  if (movement[kAimLatchBit29]) aimHoldLatched = true;
  const double now = FrameTimer::CurrentTime();
  // aimDelayStarted lets the end be set once per hold; setting it on each call would push it ahead
  // of the clock for good.
  if (!aimDelayStarted && aimHoldLatched) {
    aimDelayStarted = true;
    // Latched at 20.0, the end is about 20.1: a call at 20.05 gives false, one at 20.12 true.
    aimDelayEnd = static_cast<float>(now + kBowAimDelaySeconds);
  }
  return aimHoldLatched && now > static_cast<double>(aimDelayEnd);
}

bool IsWalking(const GameActor* actor) { return IsMovingWith(actor, kWalkBit); }
bool IsRunning(const GameActor* actor) { return IsMovingWith(actor, kRunBit); }
bool IsSprinting(const GameActor* actor) { return IsMovingWith(actor, kSprintBit); }
bool IsSneaking(const GameActor* actor) { return GetMovementBits(actor)[kSneakBit]; }
bool IsSwimming(const GameActor* actor) { return GetMovementBits(actor)[kSwimBit]; }

bool IsSitting(const GameActor* actor) {
  const std::bitset<32> movement = GetMovementBits(actor);
  // True for the sit numbers with both low bits set: 3, 7, 11 and 15.
  return movement[kSitStateLowestBit] && movement[kSitStateLowestBit + 1];
}

// Bits 14 to 17 read as a number, bit 14 lowest.
bool IsSitStateHigh(const GameActor* actor) {
  // The mask drops bit 18 and above. The word 0x18000 (bits 15 and 16) gives 6 and passes; 0xC000
  // (bits 14 and 15) gives 3, which is plain sitting.
  return ((GetMovementBits(actor) >> kSitStateLowestBit).to_ulong() & 0xF) >= kSitStateHighFrom;
}

bool HasActionBits3And12AndMovementBit16(const GameActor* actor) {
  const std::bitset<32> action = GetActionBits(actor);
  // The movement word is read, and checked for unknown bits, only if both action bits are set.
  return action[kActionBit3] && action[kActionBit12] && GetMovementBits(actor)[kMovementBit16];
}

bool IsVampireLord(const GameActor* actor) { return RaceNameIs(actor, "Vampire Lord"); }
bool IsWerewolf(const GameActor* actor) { return RaceNameIs(actor, "Werewolf"); }

}  // namespace GameState
