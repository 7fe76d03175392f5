/*
 * Reads a counter and a millisecond clock together at the start and compares their advances on
 * each query, so StartClock must come before ElapsedSeconds.
 */
#include "kit/timer.h"

#include <cmath>

#include "platform/platform.h"

ITimer::ITimer() : secondsPerCount(1.0 / static_cast<double>(Platform::PerformanceFrequency())) {}

void ITimer::StartClock() {
  startCounter = Platform::PerformanceCounter();
  startMilliseconds = Platform::MillisecondClock();
}

double ITimer::ElapsedSeconds() const {
  const double fromCounter = static_cast<double>(Platform::PerformanceCounter() - startCounter) * secondsPerCount;
  // Unsigned subtraction keeps the millisecond clock right across its 49-day wrap.
  const std::uint32_t milliseconds = Platform::MillisecondClock() - startMilliseconds;
  const double fromClock = static_cast<double>(milliseconds) / 1000.0;
  // With 12.0 s from the counter and 10.5 s from the clock, 10.5 is returned; against 11.5 the
  // counter's 12.0 stands.
  return std::fabs(fromCounter - fromClock) > 1.0 ? fromClock : fromCounter;
}
