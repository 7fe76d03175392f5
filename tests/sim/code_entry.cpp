/*
 * Copies a function's first 32 bytes at construction and writes them back at destruction, so
 * construct it before anything patches the function.
 */
#include "sim/code_entry.h"

#include <cstring>

#include "sim/system.h"

namespace sim {

CodeEntry::CodeEntry(void* function) : function(function) {
  std::memcpy(original.data(), function, original.size());
}

CodeEntry::~CodeEntry() { WriteCode(function, original.data(), original.size()); }

bool CodeEntry::Rewritten() const { return std::memcmp(original.data(), function, original.size()) != 0; }

void CodeEntry::MakeUnmovable() {
  constexpr std::uint8_t kJumpIfRcxZero[] = {0xE3, 0x00};
  WriteCode(function, kJumpIfRcxZero, sizeof kJumpIfRcxZero);
}

}  // namespace sim
