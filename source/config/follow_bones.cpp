#include "config/follow_bones.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "config/text_file.h"
#include "config/user_config.h"
#include "dialogs.h"
#include "platform/platform.h"

namespace Config {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void AppendNamesOfFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) return;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    Trim(line);
    if (line.empty() || line.starts_with("//")) continue;
    followBones.emplace_back(line.c_str());
  }
}

}  // namespace

void LoadBonesList() {
  // Compared on the system's own form of the name: a narrow copy of a name the system's code page
  // cannot spell would be lossy, or raise.
  const std::filesystem::path search = "Tavrune_FollowBones_";
  // A folder that cannot be listed holds no list file, which the warning below covers.
  std::error_code error;
  for (std::filesystem::directory_iterator entry(Platform::PathFromText("Data/SKSE/Plugins"), error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code entryError;
    if (!entry->is_regular_file(entryError)) continue;
    if (!entry->path().filename().native().starts_with(search.native())) continue;
    AppendNamesOfFile(entry->path());
  }
  if (!followBones.empty()) return;
  WarningBox(
      L"Tavrune: Did not find any bone names to follow while loading! Is Tavrune_FollowBones_Default.txt present "
      L"in the SKSE plugins directory?\nWill fall back to default third-person camera bone.\nTo prevent this "
      L"warning ensure a bone list file is present with at least 1 bone defined within and that Tavrune is able "
      L"to load it.");
  followBones.emplace_back("Camera3rd [Cam3]");
}

void Trim(std::string& text) {
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), IsWhiteSpace));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), IsWhiteSpace).base(), text.end());
}

}  // namespace Config
