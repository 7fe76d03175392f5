#pragma once
// The plugin's one clock: started when the game hooks go in, advanced once per hooked camera-state
// update, so every reader within a frame sees the same time and the same frame duration.

#include "kit/timer.h"

namespace FrameTimer {

extern ITimer timer;
extern double currentTime;
extern double previousTime;

void Start();
void Tick();
double CurrentTime();
double FrameDelta();

}  // namespace FrameTimer
