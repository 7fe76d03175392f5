#pragma once
// The game's objects begin with a pointer to their class's table of virtual operations.

#include <cstddef>

namespace Game {

template <class Function>
Function VirtualFunction(const void* object, std::size_t slot) {
  return reinterpret_cast<Function>((*static_cast<void* const* const*>(object))[slot]);
}

}  // namespace Game
