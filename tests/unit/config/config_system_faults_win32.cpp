// Faults of the system that only Windows lets a test bring about: a file that another program holds
// open without letting it be replaced, or written.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "unit/config/save_layouts.h"

namespace {

using test::ConfigTest;
using test::kEndOfLine;

// Another program's handle on the file, open for reading, sharing only what `share` lets others do.
class HeldOpen {
 public:
  HeldOpen(const std::filesystem::path& file, DWORD share)
      : handle(::CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr)) {}
  ~HeldOpen() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle;
};

TEST_F(ConfigTest, ASaveOverAFileThatAnotherProgramKeepsInPlaceWritesItInPlace) {
  WriteSettings(R"({"zoomMul": 2})");
  Config::currentConfig.zoomMul = 3.0f;
  {
    // Shares reading and writing, not deletion: the file can be written but not replaced.
    const HeldOpen other(SettingsFile(), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other.IsOpen());
    Config::SaveCurrentConfig();
  }

  EXPECT_EQ(Settings(), nlohmann::json(Config::currentConfig).dump() + kEndOfLine);
  EXPECT_FALSE(std::filesystem::exists(PluginFile("Tavrune.json.tmp")));
  EXPECT_EQ(scratch.ReadLog(), InPlaceWarning("Tavrune.json"));
}

class SaveIntoAFileHeldOpenForReadingOnly : public test::SaveLayoutTest {};

TEST_P(SaveIntoAFileHeldOpenForReadingOnly, KeepsTheOldContentAndSaysSo) {
  Config::currentConfig.zoomMul = 3.0f;
  {
    const HeldOpen other(file, FILE_SHARE_READ);
    ASSERT_TRUE(other.IsOpen());
    saved.save();
  }

  EXPECT_EQ(sim::ReadFile(file), oldContent);
  EXPECT_EQ(sim::ReadFile(staging), oldContent);
  EXPECT_FALSE(std::filesystem::is_regular_file(PluginFile(std::string(saved.fileName) + ".tmp")));
  EXPECT_EQ(scratch.ReadLog(), (layout.linked ? "" : InPlaceWarning(saved.fileName)) +
                                   KeptWarning(saved.fileName, "it could not be opened for writing"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveIntoAFileHeldOpenForReadingOnly,
                         testing::Combine(testing::ValuesIn(test::kSavedFiles), testing::ValuesIn(test::kLayouts)),
                         test::SaveLayoutName);

}  // namespace
