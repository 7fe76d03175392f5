#pragma once
// One entry of an address database map, and the array the maps and the loader keep them in.

#include <compare>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Offsets {

struct KeyValue {
  std::uint64_t key;
  std::uint64_t value;

  friend auto operator<=>(const KeyValue&, const KeyValue&) = default;
};

// Leaves elements uninitialised when an array is sized: the load writes every one of them, and zeroing a
// million entries first would cost as much as sorting them.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    ::new (static_cast<void*>(place)) U{std::forward<Arguments>(arguments)...};
  }
};

using KeyValueArray = std::vector<KeyValue, UninitialisedAllocator<KeyValue>>;

}  // namespace Offsets
