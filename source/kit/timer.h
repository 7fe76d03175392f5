#pragma once
// The host kit's timer: seconds since StartClock from the high-resolution counter, cross-checked
// against the millisecond system clock (when the two drift apart by more than a second the counter is
// not trusted and the millisecond clock answers).

#include <cstdint>

class ITimer {
 public:
  ITimer();
  void StartClock();
  double ElapsedSeconds() const;

 private:
  std::int64_t startCounter = 0;
  std::uint32_t startMilliseconds = 0;
  double secondsPerCount = 0.0;
};
