// The fault-safe read of memory the plugin does not own, and the test that an address read from it is code.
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

[[gnu::noinline]] int Code() { return 1; }

TEST(IsExecutable, OnlyForCodeThatCanRun) {
  static const std::array<std::uint8_t, 16> data{};
  const std::uint64_t onTheStack = 0;
  EXPECT_TRUE(Platform::IsExecutable(reinterpret_cast<const void*>(&Code)));
  EXPECT_FALSE(Platform::IsExecutable(data.data()));
  EXPECT_FALSE(Platform::IsExecutable(&onTheStack));
  EXPECT_FALSE(Platform::IsExecutable(nullptr));
  EXPECT_FALSE(Platform::IsExecutable(sim::UnreadablePage()));
}

}  // namespace
