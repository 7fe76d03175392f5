#pragma once
// The game's look-up of a reference (an actor, an object in the world) by its 32-bit handle. The game
// hands the reference out counted: the caller holds one count until it lets go.

#include <cstdint>
#include <utility>

#include "game/game_reference.h"
#include "offsets/lazy_address.h"

using GameLookupReferenceByHandleRoutine = bool (*)(const std::uint32_t* handle, GameReference** reference);

inline constexpr Offsets::KitOffset kGameLookupReferenceByHandleOffset{0x1328A0, 12203};
inline const Offsets::LazyAddress<GameLookupReferenceByHandleRoutine> GameLookupReferenceByHandle{
    kGameLookupReferenceByHandleOffset};

namespace Game {

// One count of a game reference, given back when the holder goes.
class CountedReference {
 public:
  CountedReference() = default;
  CountedReference(CountedReference&& other) noexcept : reference(std::exchange(other.reference, nullptr)) {}
  CountedReference& operator=(CountedReference&& other) noexcept {
    std::swap(reference, other.reference);
    return *this;
  }
  ~CountedReference() {
    if (reference != nullptr) reference->counted.DecRef();
  }

  GameReference* Get() const { return reference; }
  // Where the game writes the reference it counted for us.
  GameReference** Out() { return &reference; }

 private:
  GameReference* reference = nullptr;
};

// The reference behind a handle, or an empty holder when the handle names nothing.
inline CountedReference LookupReferenceByHandle(std::uint32_t handle) {
  CountedReference reference;
  GameLookupReferenceByHandle.Get()(&handle, reference.Out());
  return reference;
}

}  // namespace Game
