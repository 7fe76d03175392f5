#pragma once
// The game's own heap: memory the game may free (or hand on) must come from it.

#include <cstddef>

#include "offsets/lazy_address.h"

struct GameHeap;

inline const Offsets::LazyAddress<GameHeap*> GameHeapObject{0x1EBD280};

namespace Game {

inline void* HeapAllocate(std::size_t size, std::size_t alignment, bool aligned) {
  using Allocate = void* (*)(GameHeap* heap, std::size_t size, std::size_t alignment, bool aligned);
  return reinterpret_cast<Allocate>(*Offsets::MemberFunctionAddress<0xC02260>())(GameHeapObject.Get(), size,
                                                                                  alignment, aligned);
}

inline void HeapFree(void* block, bool aligned) {
  using Free = void (*)(GameHeap* heap, void* block, bool aligned);
  reinterpret_cast<Free>(*Offsets::MemberFunctionAddress<0xC02560>())(GameHeapObject.Get(), block, aligned);
}

}  // namespace Game
