#include "unit/detours/entry_watch.h"

#include <cstring>

namespace TestCode {

namespace {

std::string Hex(const CodeBlock& block) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : block) text += {kDigits[byte >> 4], kDigits[byte & 15], ' '};
  return text;
}

}  // namespace

// cmpxchg16b writes back what it found, or zero over zero, and reads the 16 bytes in one step.
CodeBlock ReadWhole(std::uint8_t* block) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  asm volatile("lock cmpxchg16b (%2)"
               : "+a"(low), "+d"(high)
               : "r"(block), "b"(std::uint64_t{0}), "c"(std::uint64_t{0})
               : "memory", "cc");
  CodeBlock bytes;
  std::memcpy(bytes.data(), &low, sizeof low);
  std::memcpy(bytes.data() + sizeof low, &high, sizeof high);
  return bytes;
}

EntryWatch::EntryWatch(const EntryForms& forms) : forms(forms) {
  thread = std::thread([this] {
    for (;;) {
      const CodeBlock seen = ReadWhole(this->forms.block);
      if (!Whole(seen)) {
        tornRead = seen;
        torn.store(true);
      }
      reading.store(true);
      if (torn.load() || stopping.load()) return;
    }
  });
  while (!reading.load()) {
  }
}

bool EntryWatch::Whole(const CodeBlock& seen) const {
  if (seen == forms.old || seen == forms.changed) return true;
  const std::size_t head = forms.entry;
  if (!forms.heldAtEntry || seen[head] != 0xEB || seen[head + 1] != 0xFE) return false;
  for (std::size_t at = 0; at < kCodeBlockSize; ++at)
    if ((at < head || at > head + 1) && seen[at] != forms.old[at] && seen[at] != forms.changed[at]) return false;
  return true;
}

std::string EntryWatch::Stop() {
  stopping.store(true);
  if (thread.joinable()) thread.join();
  if (!torn.load()) return {};
  return "read " + Hex(tornRead) + "\nold  " + Hex(forms.old) + "\nnew  " + Hex(forms.changed);
}

}  // namespace TestCode
