// How far from a function the engine finds memory for its trampolines: a rel32 branch between the
// two must reach, and a block found for a function serves it again.
#include "detours/near_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "unit/isolated_code.h"

namespace {

using TestCode::IsolatedCode;

constexpr auto kReach = static_cast<std::ptrdiff_t>(Platform::kNearReach);
constexpr auto kWindow = static_cast<std::ptrdiff_t>(IsolatedCode::kWindowSize);

struct WindowCase {
  const char* name;
  std::ptrdiff_t offset;  // of the only free memory around the function, from the function
  bool near;
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class NearMemory : public testing::TestWithParam<WindowCase> {};

TEST_P(NearMemory, ReachesAsFarAsARel32BranchAllowsAndNoFarther) {
  IsolatedCode isolated(GetParam().offset);
  if (isolated.Memory() == nullptr) GTEST_SKIP() << "the system would not reserve 4 GiB of address space";
  const std::uint8_t* function = isolated.Memory();
  const std::uint8_t* window = function + GetParam().offset;

  void* first = Detours::AllocateCodeNear(function);
  if (!GetParam().near) {
    EXPECT_EQ(first, nullptr);
    if (first != nullptr) Detours::ReleaseCode(first);
    return;
  }
  ASSERT_NE(first, nullptr);
  void* second = Detours::AllocateCodeNear(function);
  EXPECT_NE(second, nullptr) << "the block found for the function serves it again";
  for (void* slot : {first, second}) {
    const auto* byte = static_cast<const std::uint8_t*>(slot);
    EXPECT_TRUE(byte >= window && byte + Detours::kCodeSlotSize <= window + kWindow);
  }
  if (second != nullptr) Detours::ReleaseCode(second);
  Detours::ReleaseCode(first);
}

INSTANTIATE_TEST_SUITE_P(FreeWindows, NearMemory,
                         testing::Values(WindowCase{"AboveEndingAtTheReach", kReach - kWindow, true},
                                         WindowCase{"AboveEndingAWindowBeyond", kReach, false},
                                         WindowCase{"BelowStartingAtTheReach", -kReach, true},
                                         WindowCase{"BelowStartingAWindowBeyond", -kReach - kWindow, false}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
