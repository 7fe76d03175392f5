#include "detours/entry_store.h"

#include <cstring>

namespace Detours {

namespace {

constexpr std::uintptr_t kWordSize = 8;
constexpr std::size_t kHeadSize = 2;
constexpr std::uint8_t kJumpToItself[kHeadSize] = {0xEB, 0xFE};  // jmp rel8 -2

// The stores are the machine's own instructions: code lies outside the language's memory model, and
// the thread sanitizer keeps a read-only record for the program's code that an instrumented store
// faults on. x86 makes stores visible in program order; the memory clobbers keep the compiler from
// moving them, or the reads before them.
void StoreWord(std::uint64_t* at, std::uint64_t value) {
  asm volatile("movq %1, (%0)" : : "r"(at), "r"(value) : "memory");
}

void StoreByte(std::uint8_t* at, std::uint8_t value) {
  asm volatile("movb %b1, (%0)" : : "r"(at), "r"(value) : "memory");
}

// The first two bytes of an entry at the last byte of a word lie in two words, which no aligned store
// covers; at the last byte of a cache line a plain store of them is not even seen whole. A byte-wise
// order cannot stand in: no one-byte instruction holds a thread, so some moment would show the first
// byte of one form beside the second of the other. A locked instruction is atomic at any alignment:
// the exchange holds the lines of both bytes until both are in. Across two lines that is a slow split
// lock, but compiled entries are 16-aligned and never stand there.
void ExchangeAcrossWords(std::uint8_t* at, const std::uint8_t* bytes) {
  std::uint16_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  asm volatile("xchgw %w0, (%1)" : "+r"(value) : "r"(at) : "memory");
}

bool FitsInWord(const std::uint8_t* at, std::size_t length) {
  return (reinterpret_cast<std::uintptr_t>(at) & (kWordSize - 1)) + length <= kWordSize;
}

// x86-64 writes an aligned 8-byte store whole, so a reader of any of its bytes sees all of the old
// bytes or all of the new. The word's other bytes are code too, written back as they were.
void StoreWithinWord(std::uint8_t* at, const std::uint8_t* bytes, std::size_t length) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  auto* word = reinterpret_cast<std::uint64_t*>(address & ~(kWordSize - 1));
  std::uint64_t value = 0;
  std::memcpy(&value, word, sizeof value);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&value) + (address & (kWordSize - 1)), bytes, length);
  StoreWord(word, value);
}

void StoreHead(std::uint8_t* entry, const std::uint8_t* head) {
  if (FitsInWord(entry, kHeadSize)) {
    StoreWithinWord(entry, head, kHeadSize);
  } else {
    ExchangeAcrossWords(entry, head);
  }
}

}  // namespace

void StoreEntry(std::uint8_t* entry, const std::uint8_t* bytes, std::size_t length) {
  if (FitsInWord(entry, length)) return StoreWithinWord(entry, bytes, length);
  // A thread entering now spins on the jump to itself while the bytes behind it change; the last
  // store replaces that jump with the first two bytes of the new instructions, and lets it through.
  StoreHead(entry, kJumpToItself);
  for (std::size_t at = kHeadSize; at < length; ++at) StoreByte(entry + at, bytes[at]);
  StoreHead(entry, bytes);
}

}  // namespace Detours
