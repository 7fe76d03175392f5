#pragma once
// The game's own heap: memory the game may free (or hand on) must come from it.

#include <cstddef>

#include "offsets/lazy_address.h"

// The heap object is the game's, its layout unknown to the plugin: only where it and its two
// operations lie is named here.
struct GameHeap {
  static constexpr Offsets::KitOffset kObjectOffset{0x1EBD280, 514110};
  static constexpr Offsets::KitOffset kAllocateOffset{0xC02260, 66859};
  static constexpr Offsets::KitOffset kFreeOffset{0xC02560, 66861};
};

inline const Offsets::LazyAddress<GameHeap*> GameHeapObject{GameHeap::kObjectOffset};

namespace Game {

inline void* HeapAllocate(std::size_t size, std::size_t alignment, bool aligned) {
  using Allocate = void* (*)(GameHeap* heap, std::size_t size, std::size_t alignment, bool aligned);
  return reinterpret_cast<Allocate>(*Offsets::MemberFunctionAddress<GameHeap::kAllocateOffset>())(
      GameHeapObject.Get(), size, alignment, aligned);
}

inline void HeapFree(void* block, bool aligned) {
  using Free = void (*)(GameHeap* heap, void* block, bool aligned);
  reinterpret_cast<Free>(*Offsets::MemberFunctionAddress<GameHeap::kFreeOffset>())(GameHeapObject.Get(), block,
                                                                                     aligned);
}

}  // namespace Game
