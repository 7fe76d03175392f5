#include "config/text_file.h"

#include <cstdio>
#include <system_error>

#include "log.h"
#include "platform/platform.h"

namespace Config {

namespace {

// What became of a text meant for a file.
enum class Written {
  kWhole,
  kNotOpened,  // the file could not be opened for writing: it is as it was
  kNoRoom,     // the disk took only part of it
  kRefused,    // a temporary file could not be pushed to the disk or moved into place
  kCutShort,   // written in place, the disk took only part of it and then not the old content back
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, const char* mode) {
  std::FILE* file = Platform::OpenFile(path, mode);
  if (file == nullptr) return std::nullopt;
  std::string text;
  char block[4096];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) != 0;) text.append(block, read);
  std::fclose(file);
  return text;
}

// The close is checked as well as the writes: the system may report a full disk only there.
Written WriteWholeFile(const std::filesystem::path& path, const char* mode, const std::string& text, bool toTheDisk) {
  std::FILE* file = Platform::OpenFile(path, mode);
  if (file == nullptr) return Written::kNotOpened;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  const bool pushed = written && (!toTheDisk || Platform::FlushToDisk(file));
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return Written::kNoRoom;
  return pushed ? Written::kWhole : Written::kRefused;
}

std::filesystem::path TemporaryFileBeside(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  return temporary;
}

// The whole text on the disk under the temporary name; when it is not, the temporary file is gone.
// What stands under the name and cannot be opened is not the save's, and stays.
Written WriteTemporaryFile(const std::filesystem::path& temporary, const std::string& text) {
  const Written written = WriteWholeFile(temporary, "w", text, true);
  std::error_code ignored;
  if (written == Written::kNoRoom || written == Written::kRefused) std::filesystem::remove(temporary, ignored);
  return written;
}

Written ReplaceThroughTemporaryFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = TemporaryFileBeside(path);
  // On the disk before the rename: otherwise a system crash could leave the new name on no content.
  const Written written = WriteTemporaryFile(temporary, text);
  if (written != Written::kWhole) return written;
  if (Platform::MoveFileReplacing(temporary, path)) return Written::kWhole;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return Written::kRefused;
}

// Whether the disk that holds the file takes the whole text, before the file is truncated to take it
// in place. The temporary file stands beside the file that the path leads to, since a symbolic link
// may lead to another disk, and is removed again, which frees its room for the file.
Written ProveRoom(const std::filesystem::path& path, const std::string& text) {
  std::error_code unresolved;
  const std::filesystem::path file = std::filesystem::canonical(path, unresolved);
  const std::filesystem::path temporary = TemporaryFileBeside(unresolved ? path : file);
  const Written written = WriteTemporaryFile(temporary, text);
  std::error_code ignored;
  if (written == Written::kWhole) std::filesystem::remove(temporary, ignored);
  return written;
}

// When the disk takes only part of the text, the file's old content goes back in, byte for byte: the
// truncation freed the room it held, so only another program filling the disk meanwhile stops it.
Written WriteInPlace(const std::filesystem::path& path, const std::string& text) {
  const std::optional<std::string> previous = ReadWholeFile(path, "rb");
  const Written written = WriteWholeFile(path, "w", text, false);
  if (written != Written::kNoRoom) return written;
  if (previous && WriteWholeFile(path, "wb", *previous, false) == Written::kWhole) return Written::kNoRoom;
  return Written::kCutShort;
}

// The file as the log names it: the path as the plugin gives it, in UTF-8 with forward slashes.
std::string LogName(const std::filesystem::path& path) {
  const std::u8string name = path.generic_u8string();
  return std::string(name.begin(), name.end());
}

void ReportUnsaved(const std::filesystem::path& path, Written written) {
  const std::string name = LogName(path);
  const char* file = name.c_str();
  switch (written) {
    case Written::kWhole:
    case Written::kRefused:  // only a temporary file is refused, and the file is written in place then
      return;
    case Written::kNoRoom:
      LogWarning("Failed to save %s: the disk took only part of it; the file was kept as it was.", file);
      return;
    case Written::kNotOpened:
      LogWarning("Failed to save %s: it could not be opened for writing; the file was kept as it was.", file);
      return;
    case Written::kCutShort:
      LogWarning(
          "Failed to save %s: the disk took only part of it and not the old content back; the file is cut short.",
          file);
      return;
  }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) { return ReadWholeFile(path, "r"); }

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  Written written;
  if (Platform::IsLinkedFile(path)) {
    // Where no temporary file can prove the room, the file is still written in place: its content goes
    // back in when the disk does not take the text.
    written = ProveRoom(path, text);
    if (written != Written::kNoRoom) written = WriteInPlace(path, text);
  } else {
    written = ReplaceThroughTemporaryFile(path, text);
    if (written == Written::kNotOpened || written == Written::kRefused) {
      LogWarning("Failed to replace %s through a temporary file, writing it in place.", LogName(path).c_str());
      written = WriteInPlace(path, text);
    }
  }
  ReportUnsaved(path, written);
}

}  // namespace Config
