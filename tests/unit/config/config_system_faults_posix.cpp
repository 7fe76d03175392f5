// Faults of the system that only POSIX lets a test bring about: a disk that fills up in the middle of a
// save, a file that cannot be pushed to the disk, and a user without a documents folder.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "unit/config/save_layouts.h"

namespace {

using test::ConfigTest;
using test::kOldContent;

constexpr const char* kNoRoom = "the disk took only part of it";

// Files of this process cannot grow beyond `bytes` while it lives, as on a disk that is full: a write
// past the limit fails with EFBIG instead of raising SIGXFSZ, which is ignored meanwhile. Neither needs
// a privilege nor a file system of its own, and every write meets the limit at the same byte.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous{};
  void (*previousHandler)(int);
};

TEST_F(ConfigTest, ASaveCutShortByAFullDiskLeavesThePreviousFileLoadable) {
  WriteBoneList();
  Config::currentConfig.zoomMul = 2.0f;
  Config::SaveCurrentConfig();
  const std::string previous = Settings();
  Config::currentConfig.zoomMul = 3.0f;
  {
    FileSizeLimit full(4096);  // the settings are about 9 KB
    Config::SaveCurrentConfig();
  }
  EXPECT_EQ(Settings(), previous);
  EXPECT_FALSE(std::filesystem::exists(PluginFile("Tavrune.json.tmp")));

  Config::currentConfig = Config::UserConfig();
  Config::ReadConfigFile();
  EXPECT_EQ(Config::currentConfig.zoomMul, 2.0f);
  EXPECT_EQ(scratch.ReadLog(), KeptWarning("Tavrune.json", kNoRoom));
}

TEST_F(ConfigTest, APresetSaveCutShortByAFullDiskLeavesThePreviousPreset) {
  Config::SaveAsPreset(0, StringCache::Ref("Before"));
  {
    FileSizeLimit full(4096);
    EXPECT_STREQ(Config::SaveAsPreset(0, StringCache::Ref("After")).Data(), "");
  }
  EXPECT_STREQ(Config::GetPresetNameAtIndex(0).Data(), "Before");
}

// The temporary name leads to a device that takes the text but cannot synchronise it, as a file system
// without that support does.
TEST_F(ConfigTest, ASaveWhoseTemporaryFileCannotReachTheDiskWritesTheFileInPlace) {
  WriteSettings(R"({"zoomMul": 2})");
  const std::filesystem::path temporary = PluginFile("Tavrune.json.tmp");
  std::filesystem::create_symlink("/dev/null", temporary);
  Config::currentConfig.zoomMul = 3.0f;
  Config::SaveCurrentConfig();

  EXPECT_EQ(Settings(), nlohmann::json(Config::currentConfig).dump() + "\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
  EXPECT_EQ(scratch.ReadLog(), InPlaceWarning("Tavrune.json"));
}

// Settings of about 6 KB, more than a full disk of 4 KB takes again once the file is truncated.
std::string LargeSettingsText() { return "{\"zoomMul\": 2" + std::string(6000, ' ') + "}"; }

// The layouts where the save replaces the file or writes it through its link without a word.
std::vector<test::Layout> LayoutsWithoutFallback() {
  std::vector<test::Layout> layouts;
  std::copy_if(std::begin(test::kLayouts), std::end(test::kLayouts), std::back_inserter(layouts),
               [](const test::Layout& layout) { return !layout.warns; });
  return layouts;
}

// The old content does not fit on the disk again either: only a save that leaves the file untouched
// keeps it, and a linked file is written in place.
class SaveOnAFullDiskInto : public test::SaveLayoutTest {
 protected:
  SaveOnAFullDiskInto() { oldContent = LargeSettingsText(); }
};

TEST_P(SaveOnAFullDiskInto, KeepsTheOldContentWholeAndSaysSo) {
  Config::currentConfig.zoomMul = 3.0f;
  {
    FileSizeLimit full(4096);  // the new content is about 9 KB
    saved.save();
  }

  EXPECT_EQ(sim::ReadFile(file), oldContent);
  EXPECT_EQ(sim::ReadFile(staging), oldContent);
  std::filesystem::path temporary = staging;
  temporary += ".tmp";
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_FALSE(std::filesystem::exists(PluginFile(std::string(saved.fileName) + ".tmp")));
  EXPECT_EQ(scratch.ReadLog(), KeptWarning(saved.fileName, kNoRoom));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveOnAFullDiskInto,
                         testing::Combine(testing::ValuesIn(test::kSavedFiles),
                                          testing::ValuesIn(LayoutsWithoutFallback())),
                         test::SaveLayoutName);

// A symbolic link may lead to another disk, so the room is proven beside the file it leads to: a taken
// temporary name beside the link does not matter.
TEST_F(ConfigTest, ASaveThroughASymbolicLinkProvesTheRoomBesideTheFileItLeadsTo) {
  const std::filesystem::path staging = scratch.Root() / "Staging" / "Tavrune.json";
  sim::WriteFile(staging, LargeSettingsText());
  std::filesystem::create_symlink(staging, SettingsFile());
  std::filesystem::create_directory(PluginFile("Tavrune.json.tmp"));
  {
    FileSizeLimit full(4096);
    Config::SaveCurrentConfig();
  }

  EXPECT_EQ(sim::ReadFile(staging), LargeSettingsText());
  EXPECT_EQ(scratch.ReadLog(), KeptWarning("Tavrune.json", kNoRoom));
}

// With the temporary name taken the file is written in place, truncated first: the old content that
// the truncation made room for goes back in.
TEST_F(ConfigTest, ASaveInPlaceThatDoesNotFitPutsTheOldContentBack) {
  WriteSettings(kOldContent);
  std::filesystem::create_directory(PluginFile("Tavrune.json.tmp"));
  {
    FileSizeLimit full(4096);
    Config::SaveCurrentConfig();
  }

  EXPECT_EQ(Settings(), kOldContent);
  EXPECT_EQ(scratch.ReadLog(), InPlaceWarning("Tavrune.json") + KeptWarning("Tavrune.json", kNoRoom));
}

TEST_F(ConfigTest, ASaveInPlaceThatCannotPutTheOldContentBackSaysTheFileIsCutShort) {
  WriteSettings(LargeSettingsText());
  std::filesystem::create_directory(PluginFile("Tavrune.json.tmp"));
  {
    FileSizeLimit full(4096);
    Config::SaveCurrentConfig();
  }

  EXPECT_EQ(std::filesystem::file_size(SettingsFile()), 4096u);
  EXPECT_EQ(scratch.ReadLog(), InPlaceWarning("Tavrune.json") +
                                   "Failed to save Data/SKSE/Plugins/Tavrune.json: the disk took only part of it and "
                                   "not the old content back; the file is cut short.\n");
}

TEST_F(ConfigTest, WithoutADocumentsFolderTheGameValuesKeepTheirInitialValues) {
  const std::string home = std::getenv("HOME");
  Config::gameConfig.fNearDistance = 99.0f;
  unsetenv("HOME");
  Config::ReadGameIniValues();
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(Config::gameConfig.fNearDistance, 99.0f);
  EXPECT_EQ(scratch.ReadLog(), "Failed to locate My Documents folder, using defualt game config values.\n");
}

}  // namespace
