/*
 * Keeps the clock's last two readings for readers to share until the next Tick.
 */
#include "frame_timer.h"

namespace FrameTimer {

ITimer timer;
double currentTime = 0.0;
double previousTime = 0.0;

void Start() { timer.StartClock(); }

void Tick() {
  // Must come first, or FrameDelta would be zero.
  previousTime = currentTime;
  currentTime = timer.ElapsedSeconds();
}

double CurrentTime() { return currentTime; }

double FrameDelta() { return currentTime - previousTime; }

}  // namespace FrameTimer
