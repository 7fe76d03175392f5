#pragma once
// A constant hash map from a setting key to one operation, filled from a fixed list of key and
// operation pairs while the plugin is built and never changed. A key is viewed in place, pointer and
// length; a look-up hashes it once and probes its home slot, walking on only past slots that other
// keys took (a table is at most half full), and copies or allocates nothing. Keys compare as whole
// byte strings: case-sensitive, no trimming, no prefix match. It needs nothing of the game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace MCM {

template <typename Operation>
struct KeyEntry {
  std::string_view key;
  Operation operation;
};

template <typename Operation>
struct KeySlot {
  // Its own flag: a function's address cannot be compared with null while the plugin is built.
  bool used = false;
  std::string_view key;
  Operation operation = nullptr;
  std::uint64_t hash = 0;
};

// 64-bit FNV-1a of the key's bytes.
constexpr std::uint64_t HashKey(std::string_view key) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : key) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
  return hash;
}

// A power of two, at least twice the number of keys: a free slot ends every probe.
constexpr std::size_t SlotCountFor(std::size_t keys) {
  std::size_t slots = 2;
  while (slots < 2 * keys) slots *= 2;
  return slots;
}

namespace KeyTableCheck {

// Never defined and not constexpr: reached while a table is built, it stops the build.
void KeyListedTwice();

}  // namespace KeyTableCheck

template <typename Operation, std::size_t N>
constexpr std::array<KeySlot<Operation>, SlotCountFor(N)> SlotsOf(const std::array<KeyEntry<Operation>, N>& entries) {
  constexpr std::size_t mask = SlotCountFor(N) - 1;
  std::array<KeySlot<Operation>, SlotCountFor(N)> slots{};
  for (const KeyEntry<Operation>& entry : entries) {
    const std::uint64_t hash = HashKey(entry.key);
    std::size_t at = hash & mask;
    for (; slots[at].used; at = (at + 1) & mask)
      if (slots[at].key == entry.key) KeyTableCheck::KeyListedTwice();
    slots[at] = {true, entry.key, entry.operation, hash};
  }
  return slots;
}

template <typename Operation>
class KeyTable {
 public:
  constexpr explicit KeyTable(std::span<const KeySlot<Operation>> slots) : slots(slots) {
    for (const KeySlot<Operation>& slot : slots) size += slot.used;
  }

  // The operation of exactly this key; null for a miss.
  constexpr Operation Find(std::string_view key) const {
    const KeySlot<Operation>* slot = SlotOf(key);
    return slot != nullptr ? slot->operation : nullptr;
  }
  // A key text up to its terminating zero, as a string handle holds it.
  Operation Find(const char* text) const { return Find(std::string_view(text)); }

  constexpr bool Holds(std::string_view key) const { return SlotOf(key) != nullptr; }
  constexpr std::size_t Size() const { return size; }

 private:
  constexpr const KeySlot<Operation>* SlotOf(std::string_view key) const {
    const std::uint64_t hash = HashKey(key);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const KeySlot<Operation>& slot = slots[at];
      if (!slot.used) return nullptr;
      if (slot.hash == hash && slot.key == key) return &slot;
    }
  }

  std::span<const KeySlot<Operation>> slots;
  std::size_t size = 0;
};

}  // namespace MCM
