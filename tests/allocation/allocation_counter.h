#pragma once
// Counts the heap bytes that operator new hands out in this process, for the tests and benchmarks
// that bound what a piece of code allocates; linking it replaces the global operator new and delete.
// On Windows it counts what the test executable and the plugin's objects linked into it allocate
// (a loaded DLL keeps its own allocator), not the system's Direct3D.

#include <cstdint>

namespace allocation {

// Bytes allocated through operator new and not yet deleted.
std::int64_t LiveBytes();
// Blocks operator new has handed out so far.
std::int64_t Allocations();
// The highest LiveBytes since the last ResetPeak.
std::int64_t PeakBytes();
void ResetPeak();

// The most a piece of code had live at once beyond what was live before it started.
class PeakMeter {
 public:
  PeakMeter() : baseline(LiveBytes()) { ResetPeak(); }
  std::int64_t PeakAboveStart() const { return PeakBytes() - baseline; }

 private:
  std::int64_t baseline;
};

}  // namespace allocation
