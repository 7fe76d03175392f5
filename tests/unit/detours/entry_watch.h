#pragma once
// Another thread reading a function's entry while a test rewrites it, each read of the entry's aligned
// 16 bytes whole, as one instruction fetch of them sees them. It keeps the first read that holds
// neither the old bytes, nor the new ones, nor (where allowed) a jump to itself that holds an entering
// thread with each byte behind it old or new: a jump's opcode over part of the old bytes.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace TestCode {

constexpr std::size_t kCodeBlockSize = 16;
using CodeBlock = std::array<std::uint8_t, kCodeBlockSize>;

// The 16 bytes at `block` (16-aligned and writable) in one locked read.
CodeBlock ReadWhole(std::uint8_t* block);

struct EntryForms {
  std::uint8_t* block;  // the aligned 16 bytes around the entry's rewritten bytes
  std::size_t entry;    // the entry's offset in them
  CodeBlock old;
  CodeBlock changed;
  bool heldAtEntry;  // the entry may pass through a jump to itself
};

class EntryWatch {
 public:
  // Returns once the thread has read the entry.
  explicit EntryWatch(const EntryForms& forms);
  ~EntryWatch() { Stop(); }
  EntryWatch(const EntryWatch&) = delete;
  EntryWatch& operator=(const EntryWatch&) = delete;

  // True from a torn read on; the thread stops reading then.
  bool Torn() const { return torn.load(); }
  // Stops the thread; empty, or the torn read beside the two forms.
  std::string Stop();

 private:
  bool Whole(const CodeBlock& seen) const;

  const EntryForms forms;
  std::atomic<bool> reading{false};
  std::atomic<bool> stopping{false};
  std::atomic<bool> torn{false};
  CodeBlock tornRead{};  // written by the thread before `torn`, read once it has ended
  std::thread thread;
};

}  // namespace TestCode
