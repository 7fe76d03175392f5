#include "unit/isolated_code.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace TestCode {

IsolatedCode::IsolatedCode() {
  reservation = ::VirtualAlloc(nullptr, 2 * kIsolationSpan + kSize, MEM_RESERVE, PAGE_NOACCESS);
  if (reservation == nullptr) return;
  void* middle = static_cast<std::uint8_t*>(reservation) + kIsolationSpan;
  memory = static_cast<std::uint8_t*>(::VirtualAlloc(middle, kSize, MEM_COMMIT, PAGE_EXECUTE_READWRITE));
}

IsolatedCode::~IsolatedCode() {
  if (reservation != nullptr) ::VirtualFree(reservation, 0, MEM_RELEASE);
}

}  // namespace TestCode
