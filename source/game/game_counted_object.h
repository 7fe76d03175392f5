#pragma once
// The game's reference-counted base: a table pointer, then a 32-bit count that game threads change
// atomically.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct GameCountedObject {
  void* table;
  std::uint32_t refCount;
  std::uint32_t unknown0C;

  void IncRef() { std::atomic_ref<std::uint32_t>(refCount).fetch_add(1); }
  void DecRef() { std::atomic_ref<std::uint32_t>(refCount).fetch_sub(1); }
};
static_assert(offsetof(GameCountedObject, refCount) == 0x08);
static_assert(sizeof(GameCountedObject) == 0x10);
