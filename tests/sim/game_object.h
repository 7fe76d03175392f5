#pragma once
// How the game lays out an object of a class with virtual operations: a pointer to the class's table
// first. The simulated game builds its objects the same way, with tables in read-only memory, so the
// plugin has to swap their entries the way it does in the game.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sim {

using TableEntry = const void*;

// The memory of one simulated game object of `size` bytes, aligned as the game's heap aligns it.
template <std::size_t size>
struct alignas(16) ObjectBytes {
  std::uint8_t bytes[size];
};

// Reads a field of a simulated object at its byte offset in the game's layout.
template <class T>
T& FieldAt(void* object, std::size_t offset) {
  return *reinterpret_cast<T*>(static_cast<std::uint8_t*>(object) + offset);
}

template <class T>
const T& FieldAt(const void* object, std::size_t offset) {
  return *reinterpret_cast<const T*>(static_cast<const std::uint8_t*>(object) + offset);
}

// The entry in slot `slot` of the object's table, as the game would call it.
inline TableEntry TableEntryOf(const void* object, std::size_t slot) {
  return (*static_cast<TableEntry const* const*>(object))[slot];
}

}  // namespace sim
