#pragma once
// Executable memory with no free memory within rel32 reach: everything else within +/- 2 GiB of it is
// reserved and inaccessible for the object's lifetime, but for one free window where a test asks for it.

#include <cstddef>
#include <cstdint>

namespace TestCode {

class IsolatedCode {
 public:
  static constexpr std::size_t kSize = 0x10000;
  static constexpr std::size_t kWindowSize = 0x10000;

  IsolatedCode();
  // The same with the 64 KiB at `windowOffset` from the memory (a multiple of 64 KiB) left free.
  explicit IsolatedCode(std::ptrdiff_t windowOffset);
  ~IsolatedCode();
  IsolatedCode(const IsolatedCode&) = delete;
  IsolatedCode& operator=(const IsolatedCode&) = delete;
  // Null when the system would not reserve the address space.
  std::uint8_t* Memory() const { return memory; }

 private:
  // The reservation, in two parts around the free window when there is one.
  void* reservations[2] = {nullptr, nullptr};
  std::uint8_t* memory = nullptr;
};

// Half the reservation on each side of the memory: beyond rel32 reach, rounded to 64 KiB.
constexpr std::size_t kIsolationSpan = 0x80010000;

}  // namespace TestCode
