/*
 * Fills simulated game objects by writing values at fixed byte offsets through FieldAt. The
 * wrappers LoadedData, ActorProcess and SceneObject are linked by the address that Address()
 * gives, with null stored as null, while forms, spells and races are stored as the raw pointers
 * passed in. An Actor also registers its bytes as a cast target for as long as it lives.
 */
#include "sim/game_actor.h"

#include "sim/game_object.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_scene.h"

namespace sim {

namespace {

void WriteTriple(void* object, std::size_t offset, float x, float y, float z) {
  FieldAt<float>(object, offset) = x;
  FieldAt<float>(object, offset + 4) = y;
  FieldAt<float>(object, offset + 8) = z;
}

}  // namespace

void LoadedData::SetRoot(SceneObject* root) {
  FieldAt<void*>(object.bytes, kRoot) = root != nullptr ? root->Address() : nullptr;
}

// Slots are consecutive pointers, so with 8-byte pointers slot 1 lies 8 bytes past
// kEquippedObjects.
void ActorProcess::SetEquipped(int slot, void* form) {
  FieldAt<void*>(object.bytes, kEquippedObjects + sizeof(void*) * slot) = form;
}

void ActorFields::SetRotation(float x, float y, float z) { WriteTriple(object, kRotation, x, y, z); }

void ActorFields::SetPosition(float x, float y, float z) { WriteTriple(object, kPosition, x, y, z); }

void ActorFields::SetMovementBits(std::uint32_t bits) { FieldAt<std::uint32_t>(object, kMovementBits) = bits; }

void ActorFields::SetActionBits(std::uint32_t bits) { FieldAt<std::uint32_t>(object, kActionBits) = bits; }

void ActorFields::SetLoadedData(LoadedData* data) {
  // Only the address is kept, so `data` must outlive every read through this field.
  FieldAt<void*>(object, kLoadedData) = data != nullptr ? data->Address() : nullptr;
}

void ActorFields::SetProcess(ActorProcess* process) {
  FieldAt<void*>(object, kProcess) = process != nullptr ? process->Address() : nullptr;
}

void ActorFields::SetSpell(int slot, void* spell) {
  FieldAt<void*>(object, kEquippedSpells + sizeof(void*) * slot) = spell;
}

void ActorFields::SetRace(void* race) { FieldAt<void*>(object, kRace) = race; }

Actor::Actor() {
  // Starts at one, so balanced takes and releases bring RefCount() back to one.
  FieldAt<std::uint32_t>(object.bytes, kRefCount) = 1;
  RegisterCastTarget(object.bytes, kActorRecord);
}

Actor::~Actor() { UnregisterCastTarget(object.bytes); }

std::uint32_t Actor::RefCount() const { return FieldAt<std::uint32_t>(object.bytes, kRefCount); }

}  // namespace sim
