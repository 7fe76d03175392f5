#pragma once
// The game's reference-counted base: a table pointer, then a 32-bit count that game threads change
// atomically; and the plugin's holder of one such count.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

struct GameCountedObject {
  void* table;
  std::uint32_t refCount;
  std::uint32_t unknown0C;

  void IncRef() { std::atomic_ref<std::uint32_t>(refCount).fetch_add(1); }
  void DecRef() { std::atomic_ref<std::uint32_t>(refCount).fetch_sub(1); }
};
static_assert(offsetof(GameCountedObject, refCount) == 0x08);
static_assert(sizeof(GameCountedObject) == 0x10);

namespace Game {

// One count of a counted game object, given back when the holder goes or takes another. Each game
// type says where its count lies with a `CountOf` beside it.
template <class T>
class Counted {
 public:
  Counted() = default;
  Counted(Counted&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
  Counted& operator=(Counted&& other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  ~Counted() { Reset(); }

  // A count of our own on an object the game holds.
  static Counted Take(T* object) {
    if (object != nullptr) CountOf(*object).IncRef();
    return Adopt(object);
  }
  // An object the game has already counted for us.
  static Counted Adopt(T* object) {
    Counted holder;
    holder.object = object;
    return holder;
  }

  T* Get() const { return object; }
  explicit operator bool() const { return object != nullptr; }
  // Where the game writes an object it counted for us.
  T** Out() { return &object; }
  // Lets go of the object without giving its count back: the count passes to whoever takes it.
  T* Release() { return std::exchange(object, nullptr); }
  void Reset() {
    if (T* held = std::exchange(object, nullptr)) CountOf(*held).DecRef();
  }

 private:
  T* object = nullptr;
};

}  // namespace Game
