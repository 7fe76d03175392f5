// Faults of the system that only Windows lets a test bring about: a file that another program holds
// open without letting it be replaced.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;
using test::kEndOfLine;

TEST_F(ConfigTest, ASaveOverAFileThatAnotherProgramKeepsInPlaceWritesItInPlace) {
  WriteSettings(R"({"zoomMul": 2})");
  // Shares reading and writing, not deletion: the file can be written but not replaced.
  const HANDLE other = ::CreateFileW(SettingsFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  Config::currentConfig.zoomMul = 3.0f;
  Config::SaveCurrentConfig();
  ::CloseHandle(other);

  EXPECT_EQ(Settings(), nlohmann::json(Config::currentConfig).dump() + kEndOfLine);
  EXPECT_FALSE(std::filesystem::exists(PluginFile("Tavrune.json.tmp")));
  EXPECT_EQ(scratch.ReadLog(), InPlaceWarning("Tavrune.json"));
}

}  // namespace
