#pragma once
// The game's look-ups of a reference (an actor, an object in the world) by its 32-bit handle. The game
// hands the reference out counted: the caller holds one count until it lets go.

#include <cstdint>

#include "game/game_counted_object.h"
#include "game/game_reference.h"
#include "offsets/lazy_address.h"

using GameLookupReferenceByHandleRoutine = bool (*)(const std::uint32_t* handle, GameReference** reference);

inline constexpr Offsets::KitOffset kGameLookupReferenceByHandleOffset{0x1328A0, 12203};
inline const Offsets::LazyAddress<GameLookupReferenceByHandleRoutine> GameLookupReferenceByHandle{
    kGameLookupReferenceByHandleOffset};

// The look-up into a slot the caller keeps: (handle, slot). The reference the slot held is given back
// and the handle's reference, counted, or null put in its place; handle 0 names nothing, so a call with
// it only empties the slot.
using GameLookupHeldReferenceRoutine = void (*)(const std::uint32_t* handle, GameReference** slot);
inline constexpr std::uint64_t kGameLookupHeldReferenceId = 12204;

namespace Game {

using CountedReference = Counted<GameReference>;

// The reference behind a handle, or an empty holder when the handle names nothing (or the game's
// routine is missing from the database).
inline CountedReference LookupReferenceByHandle(std::uint32_t handle) {
  CountedReference reference;
  if (const GameLookupReferenceByHandleRoutine lookup = GameLookupReferenceByHandle.Get())
    lookup(&handle, reference.Out());
  return reference;
}

}  // namespace Game
