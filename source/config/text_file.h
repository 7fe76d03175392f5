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
// place, so a failure at any point leaves either the new content or the old file.
// The file is written in place instead
// - when it is a symbolic link or has further hard links (a mod manager's deployment): taking its
//   place would part it from the content it shares. A temporary file beside the file it leads to first
//   proves that its disk has room for the text; without room the file is left as it was;
// - when the temporary file cannot be created, pushed to the disk or moved into the file's place, with
//   a warning in the log: a save that cannot be made safely is still worth more than none.
// A save that does not reach the disk logs a warning naming the file. When the disk takes only part of
// a text written in place (its room taken meanwhile, or never proven), the old content is written back.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace Config
