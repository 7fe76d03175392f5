// The fault-safe read of memory the plugin does not own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "sim/system.h"

namespace {

TEST(ReadMemory, CopiesReadableBytes) {
  const std::array<std::uint8_t, 5> source{1, 2, 3, 4, 5};
  std::array<std::uint8_t, 5> copy{};
  EXPECT_TRUE(Platform::ReadMemory(source.data(), copy.data(), copy.size()));
  EXPECT_EQ(copy, source);
}

// A null pointer and an unreadable page both give false and the process runs on, so a caller can
// try a doubtful address, provided it looks at the answer before using the copy.
TEST(ReadMemory, AnswersFalseForMemoryThatCannotBeRead) {
  std::uint64_t copy = 0;
  EXPECT_FALSE(Platform::ReadMemory(nullptr, &copy, sizeof copy));
  EXPECT_FALSE(Platform::ReadMemory(sim::UnreadablePage(), &copy, sizeof copy));
}

}  // namespace
