/*
 * Reserves one inaccessible span of address space and opens only its middle for code, so that
 * nothing else gets mapped within rel32 reach; a free window is cut out of that same span
 * afterwards.
 */
#include "unit/isolated_code.h"

#include <sys/mman.h>

namespace TestCode {

namespace {

constexpr std::size_t kReservation = 2 * kIsolationSpan + IsolatedCode::kSize;

}  // namespace

IsolatedCode::IsolatedCode() {
  void* reserved = mmap(nullptr, kReservation, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) return;
  reservations[0] = reserved;
  auto* middle = static_cast<std::uint8_t*>(reserved) + kIsolationSpan;
  // If this fails, memory stays null but the reservation is still recorded, so the destructor
  // gives it back.
  if (mprotect(middle, kSize, PROT_READ | PROT_WRITE | PROT_EXEC) == 0) memory = middle;
}

IsolatedCode::IsolatedCode(std::ptrdiff_t windowOffset) : IsolatedCode() {
  if (memory != nullptr) munmap(memory + windowOffset, kWindowSize);
}

IsolatedCode::~IsolatedCode() {
  // Unmapping the whole span takes the window too, whatever was mapped there since.
  if (reservations[0] != nullptr) munmap(reservations[0], kReservation);
}

}  // namespace TestCode
