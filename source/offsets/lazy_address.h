#pragma once
// Game addresses that the host's declarations give as fixed runtime-1.5.97 offsets. Their holders are
// built while the plugin's statics initialise, before the address database exists, so they keep the
// raw offset and resolve it at first use, once: through the offset table to an ID, and through the
// database of the running game to an address. They take only offsets that the table holds with an ID
// (`KitOffset`); the unchecked look-ups below serve callers whose offset is not known when building.

#include <cstdint>
#include <mutex>

#include "offsets/address_database.h"
#include "offsets/kit_offset.h"
#include "offsets/offset_id_table.h"

namespace Offsets {

template <class T>
T AddressOfKitOffset(std::uint64_t offset) {
  return AddressOfId<T>(IdOfKitOffset(offset));
}

// Module-relative offset in the running game; 0 when the offset has no ID or the database lacks it.
inline std::uint64_t ModuleOffsetOfKitOffset(std::uint64_t offset) { return OffsetOfId(IdOfKitOffset(offset)); }

template <class T>
class LazyAddress {
 public:
  constexpr explicit LazyAddress(KitOffset offset) : offset(offset.value) {}

  // The first read resolves and keeps the address, null included: a holder read before the database
  // loaded stays null for good.
  T Resolve() const {
    std::call_once(once, [this] { address = AddressOfKitOffset<T>(offset); });
    return address;
  }
  T Get() const { return Resolve(); }
  std::uint64_t Offset() const { return offset; }

 private:
  std::uint64_t offset;
  mutable T address{};
  mutable std::once_flag once;
};

// The load address of the game's executable, taken when the plugin's statics initialise.
std::uintptr_t MainModuleBase();

// The cached address of a game member function the host declares by fixed offset: null when the
// database lacks it, never the bare module base.
template <KitOffset kOffset>
void** MemberFunctionAddress() {
  static void* address = [] {
    const std::uint64_t moduleOffset = ModuleOffsetOfKitOffset(kOffset.value);
    return moduleOffset == 0 ? nullptr : reinterpret_cast<void*>(MainModuleBase() + moduleOffset);
  }();
  return &address;
}

}  // namespace Offsets
