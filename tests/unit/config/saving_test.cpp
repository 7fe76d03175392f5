// How a save writes the settings and preset files where the plugin folder is not a plain folder of
// plain files: files that a mod manager deployed as links, and a temporary name already taken.
#include <gtest/gtest.h>

#include <system_error>
#include <tuple>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;
using test::kEndOfLine;

constexpr const char* kOldContent = "{\"old\": true}";

// One of the two kinds of file a save writes, with what the save puts into it.
struct SavedFile {
  const char* name;
  const char* fileName;
  void (*save)();
  std::string (*text)();
};

const SavedFile kSavedFiles[] = {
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

void PrintTo(const SavedFile& saved, std::ostream* out) { *out << saved.name; }

// What stands in the plugin folder before the save. `staging` is a file of the old content outside the
// plugin folder, where a mod manager keeps the files it deploys.
struct Layout {
  const char* name;
  // False where this system cannot lay the folder out so.
  bool (*setUp)(const std::filesystem::path& file, const std::filesystem::path& staging);
  // The file shares its content with `staging`: a save that took its place would leave the old content
  // there.
  bool linked;
  bool warns;
};

const Layout kLayouts[] = {
    {.name = "PlainFile",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path&) {
           sim::WriteFile(file, kOldContent);
           return true;
         },
     .linked = false,
     .warns = false},
    {.name = "HardLink",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path& staging) {
           std::error_code error;
           std::filesystem::create_hard_link(staging, file, error);
           return !error;
         },
     .linked = true,
     .warns = false},
    {.name = "SymbolicLink",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path& staging) {
           std::error_code error;
           std::filesystem::create_symlink(staging, file, error);
           return !error && std::filesystem::is_symlink(file);
         },
     .linked = true,
     .warns = false},
    {.name = "TemporaryNameTaken",
     .setUp =
         [](const std::filesystem::path& file, const std::filesystem::path&) {
           sim::WriteFile(file, kOldContent);
           std::filesystem::path temporary = file;
           temporary += ".tmp";
           return std::filesystem::create_directory(temporary);
         },
     .linked = false,
     .warns = true},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class SaveInto : public ConfigTest, public testing::WithParamInterface<std::tuple<SavedFile, Layout>> {};

TEST_P(SaveInto, WritesTheNewContentKeepingLinksAndWarnsOnlyWhenItCannotReplaceTheFile) {
  const auto& [saved, layout] = GetParam();
  const std::filesystem::path file = PluginFile(saved.fileName);
  const std::filesystem::path staging = scratch.Root() / "Staging" / saved.fileName;
  sim::WriteFile(staging, kOldContent);
  if (!layout.setUp(file, staging)) GTEST_SKIP() << "this system cannot lay the plugin folder out so";
  Config::currentConfig.zoomMul = 3.0f;

  saved.save();

  EXPECT_EQ(sim::ReadFile(file), saved.text());
  EXPECT_EQ(sim::ReadFile(staging), layout.linked ? saved.text() : kOldContent);
  EXPECT_EQ(scratch.ReadLog(), layout.warns ? InPlaceWarning(saved.fileName) : "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveInto, testing::Combine(testing::ValuesIn(kSavedFiles), testing::ValuesIn(kLayouts)),
                         [](const testing::TestParamInfo<SaveInto::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
