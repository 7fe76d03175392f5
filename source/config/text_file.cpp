#include "config/text_file.h"

#include <cstdio>
#include <system_error>

#include "platform/platform.h"

namespace Config {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::FILE* file = Platform::OpenFile(path, "r");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char block[4096];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) != 0;) text.append(block, read);
  std::fclose(file);
  return text;
}

bool ReplaceTextFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::FILE* file = Platform::OpenFile(temporary, "w");
  if (file == nullptr) return false;
  // On the disk before the rename: otherwise a system crash could leave the new name on no content.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                       Platform::FlushToDisk(file);
  const bool closed = std::fclose(file) == 0;
  if (written && closed && Platform::MoveFileReplacing(temporary, path)) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace Config
