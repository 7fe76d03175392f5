#include "hooks/virtual_table_swap.h"

#include <atomic>

#include "platform/platform.h"

namespace Hooks {

namespace {

// Game virtual tables live in read-only pages: writable only while one entry changes. A table that
// cannot be made writable is not read either (it may not be mapped at all).
class WritableEntry {
 public:
  explicit WritableEntry(std::uint64_t* entry)
      : entry(entry), writable(Platform::MakeWritable(entry, sizeof *entry, &protection)) {}
  ~WritableEntry() {
    if (writable) Platform::RestoreProtection(entry, sizeof *entry, protection);
  }
  WritableEntry(const WritableEntry&) = delete;
  WritableEntry& operator=(const WritableEntry&) = delete;

  bool Writable() const { return writable; }
  std::uint64_t Read() const { return *entry; }
  // Game threads call through the table while it changes: they see the old entry or the new one,
  // and whatever was stored before the new one.
  void Write(std::uint64_t value) { std::atomic_ref<std::uint64_t>(*entry).store(value, std::memory_order_release); }

 private:
  std::uint64_t* entry;
  std::uint32_t protection = 0;
  bool writable;
};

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
    WritableEntry entry(&table[slot]);
    if (!entry.Writable()) {
      WriteBackDisplaced();
      return false;
    }
    // A replacement may run on another thread as soon as the entry changes: it finds its original
    // already recorded.
    const std::uint64_t original = entry.Read();
    displaced[slot] = original;
    (*originals)[slot] = original;
    entry.Write(replacement);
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
  for (const auto& [slot, original] : displaced) {
    WritableEntry entry(&table[slot]);
    if (entry.Writable())
      entry.Write(original);
    else
      all = false;
  }
  displaced.clear();
  return all;
}

}  // namespace Hooks
