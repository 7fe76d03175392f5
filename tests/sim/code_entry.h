#pragma once
// The first bytes of a simulated game function, kept when the game starts and put back when it ends.
// The plugin never removes a detour, so a later plugin load in the same process must find the game's
// own code at the entry, not a jump into a module that is gone.

#include <array>
#include <cstdint>

namespace sim {

class CodeEntry {
 public:
  explicit CodeEntry(void* function);
  ~CodeEntry();
  CodeEntry(const CodeEntry&) = delete;
  CodeEntry& operator=(const CodeEntry&) = delete;

  // True when the entry is no longer the game's own code.
  bool Rewritten() const;
  // The entry starts with an instruction no detour can move to a trampoline (jrcxz, a short branch
  // with no long form), until the game ends.
  void MakeUnmovable();

 private:
  void* function;
  std::array<std::uint8_t, 32> original{};
};

}  // namespace sim
