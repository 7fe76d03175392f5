/*
 * Redirects chosen slots of an object's virtual table and restores them on Unhook or destruction.
 * Hook keeps each displaced entry for the way back and also hands it to the caller through
 * `originals`. Objects of the same class share the table, so the redirect reaches them too.
 */
#include "virtual_table_swap.h"

#include "platform/platform.h"

namespace Hooks {

namespace {

// Game virtual tables live in read-only pages: writable only for the one store.
bool WriteEntry(std::uint64_t* entry, std::uint64_t value) {
  std::uint32_t previous = 0;
  if (!Platform::MakeWritable(entry, sizeof *entry, &previous)) return false;
  *entry = value;
  Platform::RestoreProtection(entry, sizeof *entry, previous);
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
    const std::uint64_t original = table[slot];
    if (!WriteEntry(&table[slot], replacement)) {
      // Slots already redirected are restored, since `displaced` holds just those whose write
      // succeeded.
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
  // WriteEntry stands left of `&&`, so the remaining slots are still written back after one fails.
  for (const auto& [slot, original] : displaced) all = WriteEntry(&table[slot], original) && all;
  displaced.clear();
  return all;
}

}  // namespace Hooks
