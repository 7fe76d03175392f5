// Any bytes as the one bone-list file of the plugin folder. Property: the list holds the file's lines
// in order, each without the ASCII white space around it, blank lines and lines beginning "//" left
// out, each name up to its first NUL (a text handle of the game ends there); when no line is left, the
// warning is shown once and the list holds only the third-person camera's node.
#include <string>
#include <vector>

#include "config/config.h"
#include "fuzz_game.h"

namespace {

constexpr const char* kFallbackBone = "Camera3rd [Cam3]";
constexpr const char* kWarning = "Did not find any bone names to follow while loading!";

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<std::string> NamesOf(const std::string& file) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::size_t first = start;
    std::size_t last = end;
    while (first < last && IsWhiteSpace(file[first])) ++first;
    while (last > first && IsWhiteSpace(file[last - 1])) --last;
    const std::string line = file.substr(first, last - first);
    if (!line.empty() && !line.starts_with("//")) names.push_back(line.substr(0, line.find('\0')));
    start = end + 1;
  }
  return names;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterGameFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::string file(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::PluginFile("Tavrune_FollowBones_Fuzz.txt"), file);
  const std::string shown = fuzz::StandardErrorOf(Config::LoadBonesList);

  std::vector<std::string> names;
  for (const StringCache::Ref& bone : Config::followBones) names.emplace_back(bone.Data());
  std::vector<std::string> expected = NamesOf(file);
  FUZZ_CHECK(Occurrences(shown, kWarning) == (expected.empty() ? 1u : 0u));
  if (expected.empty()) expected.emplace_back(kFallbackBone);
  FUZZ_CHECK(names == expected);
  return 0;
}
