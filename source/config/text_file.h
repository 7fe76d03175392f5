#pragma once
// Whole text files, read and written in text mode (CR LF line ends on Windows), with no sharing
// restriction on the file while it is open.

#include <filesystem>
#include <optional>
#include <string>

namespace Config {

// The file's whole content; nothing when it does not open. A read error ends the content early.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Replaces the file's content in one step: the text goes to a sibling temporary file, which then takes
// the file's place, so a failure at any point leaves either the new content or the old file. False
// when the file keeps its old content.
bool ReplaceTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace Config
