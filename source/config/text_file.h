#pragma once
// Whole text files, read and written in text mode (CR LF line ends on Windows), with no sharing
// restriction on the file while it is open.

#include <filesystem>
#include <optional>
#include <string>

namespace Config {

// The file's whole content; nothing when it does not open. A read error ends the content early.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Replaces the file's content. The text goes to a sibling temporary file, which then takes the file's
// place, so a failure at any point leaves either the new content or the old file; when the text does
// not fit on the disk the file keeps its old content and nothing is said.
// The file is opened and written in place instead
// - when it is a symbolic link or has further hard links (a mod manager's deployment): taking its
//   place would part it from the content it shares;
// - when the temporary file cannot be created, pushed to the disk or moved into the file's place, with
//   a warning in the log: a save that cannot be made safely is still worth more than none.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace Config
