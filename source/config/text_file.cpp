#include "config/text_file.h"

#include <cstdio>
#include <system_error>

#include "log.h"
#include "platform/platform.h"

namespace Config {

namespace {

enum class Replacement {
  kDone,
  kNoRoom,   // the text did not all reach the temporary file: written in place it would be cut short too
  kRefused,  // the temporary file could not be created, pushed to the disk or moved into place
};

Replacement ReplaceThroughTemporaryFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::FILE* file = Platform::OpenFile(temporary, "w");
  if (file == nullptr) return Replacement::kRefused;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  // On the disk before the rename: otherwise a system crash could leave the new name on no content.
  const bool flushed = written && Platform::FlushToDisk(file);
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && closed && Platform::MoveFileReplacing(temporary, path)) return Replacement::kDone;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return written && closed ? Replacement::kRefused : Replacement::kNoRoom;
}

void WriteInPlace(const std::filesystem::path& path, const std::string& text) {
  std::FILE* file = Platform::OpenFile(path, "w");
  if (file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::FILE* file = Platform::OpenFile(path, "r");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char block[4096];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) != 0;) text.append(block, read);
  std::fclose(file);
  return text;
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  if (Platform::IsLinkedFile(path)) {
    WriteInPlace(path, text);
    return;
  }
  if (ReplaceThroughTemporaryFile(path, text) != Replacement::kRefused) return;
  const std::u8string name = path.generic_u8string();
  LogWarning("Failed to replace %s through a temporary file, writing it in place.",
             reinterpret_cast<const char*>(name.c_str()));
  WriteInPlace(path, text);
}

}  // namespace Config
