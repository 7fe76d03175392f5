#include "frame_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The clock as the library leaves it when loaded: checked in a freshly started process, since other
// tests of this executable tick it.
TEST(FrameTimerDeathTest, ReadsZeroBeforeTheFirstTick) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(FrameTimer::CurrentTime() == 0.0 && FrameTimer::FrameDelta() == 0.0 ? 0 : 1),
              testing::ExitedWithCode(0), "");
}

TEST(FrameTimer, FirstDeltaSpansFromStartAndLaterDeltasTheGapBetweenTicks) {
  FrameTimer::currentTime = FrameTimer::previousTime = 0.0;
  FrameTimer::Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  FrameTimer::Tick();
  EXPECT_EQ(FrameTimer::FrameDelta(), FrameTimer::CurrentTime());
  EXPECT_GE(FrameTimer::CurrentTime(), 0.019);

  const double first = FrameTimer::CurrentTime();
  EXPECT_EQ(FrameTimer::CurrentTime(), first) << "the time stands still between ticks";
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  FrameTimer::Tick();
  EXPECT_DOUBLE_EQ(FrameTimer::FrameDelta(), FrameTimer::CurrentTime() - first);
  EXPECT_GE(FrameTimer::FrameDelta(), 0.029) << "a gap without ticks is one long delta";
}

}  // namespace
