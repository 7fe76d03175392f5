#pragma once
// The two kinds of file a save writes and the layouts of the plugin folder it may meet, for the save
// tests of every system: files that a mod manager deployed as links, and a temporary name already taken.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>

#include "unit/config_fixture.h"

namespace test {

inline constexpr const char* kOldContent = "{\"old\": true}";

// One of the two kinds of file a save writes, with what the save puts into it.
struct SavedFile {
  const char* name;
  const char* fileName;
  void (*save)();
  std::string (*text)();
};

inline const SavedFile kSavedFiles[] = {
    {.name = "Settings",
     .fileName = "Tavrune.json",
     .save = [] { Config::SaveCurrentConfig(); },
     .text = [] { return nlohmann::json(Config::currentConfig).dump() + kEndOfLine; }},
    {.name = "Preset",
     .fileName = "TavrunePreset2.json",
     .save = [] { Config::SaveAsPreset(2, StringCache::Ref("Linked")); },
     .text = [] {
       return "{\"config\":" + nlohmann::json(Config::currentConfig).dump() + ",\"name\":\"Linked\"}" + kEndOfLine;
     }},
};

inline void PrintTo(const SavedFile& saved, std::ostream* out) { *out << saved.name; }

// What stands in the plugin folder before the save. `staging` is a file of the old content outside the
// plugin folder, where a mod manager keeps the files it deploys; `content` is that old content.
struct Layout {
  const char* name;
  // False where this system cannot lay the folder out so.
  bool (*setUp)(const std::filesystem::path& file, const std::filesystem::path& staging, const std::string& content);
  // The file shares its content with `staging`: a save that took its place would leave the old content
  // there.
  bool linked;
  // The save cannot replace the file and says so before it writes the file in place.
  bool warns;
};

inline const Layout kLayouts[] = {
    {.name = "PlainFile",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path&, const std::string& content) {
           sim::WriteFile(file, content);
           return true;
         },
     .linked = false,
     .warns = false},
    {.name = "HardLink",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path& staging, const std::string&) {
           std::error_code error;
           std::filesystem::create_hard_link(staging, file, error);
           return !error;
         },
     .linked = true,
     .warns = false},
    {.name = "SymbolicLink",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path& staging, const std::string&) {
           std::error_code error;
           std::filesystem::create_symlink(staging, file, error);
           return !error && std::filesystem::is_symlink(file);
         },
     .linked = true,
     .warns = false},
    {.name = "TemporaryNameTaken",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path&, const std::string& content) {
           sim::WriteFile(file, content);
           std::filesystem::path temporary = file;
           temporary += ".tmp";
           return std::filesystem::create_directory(temporary);
         },
     .linked = false,
     .warns = true},
};

inline void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// A save of one kind of file into a plugin folder laid out one way, skipped where this system cannot
// lay it out so.
class SaveLayoutTest : public ConfigTest, public testing::WithParamInterface<std::tuple<SavedFile, Layout>> {
 protected:
  void SetUp() override {
    sim::WriteFile(staging, oldContent);
    if (!layout.setUp(file, staging, oldContent)) GTEST_SKIP() << "this system cannot lay the plugin folder out so";
  }

  // What the file holds before the save; a test may set it in its constructor.
  std::string oldContent = kOldContent;
  const SavedFile& saved = std::get<0>(GetParam());
  const Layout& layout = std::get<1>(GetParam());
  const std::filesystem::path file = PluginFile(saved.fileName);
  const std::filesystem::path staging = scratch.Root() / "Staging" / saved.fileName;
};

inline std::string SaveLayoutName(const testing::TestParamInfo<SaveLayoutTest::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

}  // namespace test
