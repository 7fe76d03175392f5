// The game runs natives on more than one thread, so two setters can save at once. Their saves take
// turns: neither writes into the other's temporary file or takes it away, and the settings file ends
// up holding the one whole record that both left behind.
#include <gtest/gtest.h>

#include <thread>

#include "sim/scratch_directory.h"
#include "unit/menu/menu_fixture.h"

namespace {

using test::RegisteredMenuTest;

TEST_F(RegisteredMenuTest, SettersSavingOnTwoThreadsAtOnceLeaveOneWholeRecord) {
  constexpr int kSaves = 60;
  std::thread other([this] {
    for (int i = 0; i < kSaves; ++i) menu.SetFloat("ZoomMul", static_cast<float>(i));
  });
  for (int i = 0; i < kSaves; ++i) menu.SetBool("DrawArrowArc", i % 2 == 0);
  other.join();
  EXPECT_EQ(sim::ReadFile(SettingsFile()), SavedText());
  EXPECT_EQ(game.Log(), "") << "every save replaced the file whole";
  EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".tmp"));
}

}  // namespace
