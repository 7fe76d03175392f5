#include <benchmark/benchmark.h>

#include "frame_timer.h"

namespace {

// Every hooked camera-state update ticks the clock once.
void FrameTimerTick(benchmark::State& state) {
  FrameTimer::Start();
  for (auto _ : state) {
    FrameTimer::Tick();
    benchmark::DoNotOptimize(FrameTimer::FrameDelta());
  }
}
BENCHMARK(FrameTimerTick);

}  // namespace
