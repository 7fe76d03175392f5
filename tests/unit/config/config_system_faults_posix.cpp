// Faults of the system that only POSIX lets a test bring about: a disk that fills up in the middle of a
// save, a file that cannot be pushed to the disk, and a user without a documents folder.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;

// Files of this process cannot grow beyond `bytes` while it lives, as on a disk that is full.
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
  EXPECT_EQ(scratch.ReadLog(), "");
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
