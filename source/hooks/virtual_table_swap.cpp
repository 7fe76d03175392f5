#include "hooks/virtual_table_swap.h"

#include "platform/platform.h"

namespace Hooks {

namespace {

// Game virtual tables live in read-only pages: writable only for the one exchange. A table that cannot
// be made writable is not read either (it may not be mapped at all).
bool ExchangeEntry(std::uint64_t* entry, std::uint64_t value, std::uint64_t* previous) {
  std::uint32_t protection = 0;
  if (!Platform::MakeWritable(entry, sizeof *entry, &protection)) return false;
  *previous = *entry;
  *entry = value;
  Platform::RestoreProtection(entry, sizeof *entry, protection);
  return true;
}

}  // namespace

VirtualTableSwap::VirtualTableSwap(std::uint64_t objectAddress, const SlotMap& redirect, SlotMap* originals)
    : objectAddress(objectAddress), redirect(redirect), originals(originals) {}

VirtualTableSwap::~VirtualTableSwap() {
  if (hooked) Unhook();
}

bool VirtualTableSwap::Hook() {
  if (hooked || objectAddress == 0) return false;
  table = *reinterpret_cast<std::uint64_t**>(objectAddress);
  for (const auto& [slot, replacement] : redirect) {
    std::uint64_t original = 0;
    if (!ExchangeEntry(&table[slot], replacement, &original)) {
      WriteBackDisplaced();
      return false;
    }
    displaced[slot] = original;
    (*originals)[slot] = original;
  }
  hooked = true;
  return true;
}

bool VirtualTableSwap::Unhook() {
  if (!hooked) return false;
  hooked = false;
  return WriteBackDisplaced();
}

bool VirtualTableSwap::WriteBackDisplaced() {
  bool all = true;
  std::uint64_t replaced = 0;
  for (const auto& [slot, original] : displaced) all = ExchangeEntry(&table[slot], original, &replaced) && all;
  displaced.clear();
  return all;
}

}  // namespace Hooks
