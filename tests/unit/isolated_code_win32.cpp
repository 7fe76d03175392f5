/*
 * Reserves the address space around a small block of executable memory, so that no allocation can
 * land within rel32 reach of it. Without a window one reservation covers the span; with one, two
 * reservations leave the gap between them. Memory is committed last, and stays null if an earlier
 * step failed.
 */
#include "unit/isolated_code.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace TestCode {

namespace {

constexpr std::size_t kReservation = 2 * kIsolationSpan + IsolatedCode::kSize;

}  // namespace

IsolatedCode::IsolatedCode() {
  reservations[0] = ::VirtualAlloc(nullptr, kReservation, MEM_RESERVE, PAGE_NOACCESS);
  if (reservations[0] == nullptr) return;
  void* middle = static_cast<std::uint8_t*>(reservations[0]) + kIsolationSpan;
  memory = static_cast<std::uint8_t*>(::VirtualAlloc(middle, kSize, MEM_COMMIT, PAGE_EXECUTE_READWRITE));
}

// A reservation is released only whole: the span is found with one, then reserved again in two parts
// around the window.
IsolatedCode::IsolatedCode(std::ptrdiff_t windowOffset) {
  auto* start = static_cast<std::uint8_t*>(::VirtualAlloc(nullptr, kReservation, MEM_RESERVE, PAGE_NOACCESS));
  if (start == nullptr) return;
  ::VirtualFree(start, 0, MEM_RELEASE);
  std::uint8_t* middle = start + kIsolationSpan;
  std::uint8_t* window = middle + windowOffset;
  std::uint8_t* end = start + kReservation;
  // The span is free for a moment, so either part can fail if something else takes the addresses.
  // The destructor then releases the part that succeeded.
  reservations[0] = ::VirtualAlloc(start, static_cast<std::size_t>(window - start), MEM_RESERVE, PAGE_NOACCESS);
  reservations[1] =
      ::VirtualAlloc(window + kWindowSize, static_cast<std::size_t>(end - window - kWindowSize), MEM_RESERVE,
                     PAGE_NOACCESS);
  if (reservations[0] == nullptr || reservations[1] == nullptr) return;
  // Committing needs the block to lie wholly inside one part. With windowOffset 0x10000 the first
  // part ends exactly where the block does; with -0x10000 the second part starts at middle.
  memory = static_cast<std::uint8_t*>(::VirtualAlloc(middle, kSize, MEM_COMMIT, PAGE_EXECUTE_READWRITE));
}

IsolatedCode::~IsolatedCode() {
  for (void* reservation : reservations)
    if (reservation != nullptr) ::VirtualFree(reservation, 0, MEM_RELEASE);
}

}  // namespace TestCode
