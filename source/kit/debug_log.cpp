#include "kit/debug_log.h"

#include <system_error>

#include "platform/platform.h"

namespace {

std::FILE* logFile = nullptr;
IDebugLog::LogLevel fileLevel = IDebugLog::kLevel_Message;
IDebugLog::LogLevel printLevel = IDebugLog::kLevel_Message;

}  // namespace

void IDebugLog::OpenInFolder(int folderId, const char* relativePath) {
  Close();
  std::filesystem::path folder;
  if (folderId != kFolder_Personal || !Platform::DocumentsFolder(folder)) return;
  // The relative path starts with a separator ("\My Games\..."); appending it as is would replace
  // the folder, so its leading separators are dropped.
  while (*relativePath == '\\' || *relativePath == '/') ++relativePath;
  const std::filesystem::path path = folder / Platform::PathFromText(relativePath);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  logFile = Platform::OpenFile(path, "w");
}

void IDebugLog::SetPrintLevel(LogLevel level) { printLevel = level; }

void IDebugLog::SetLogLevel(LogLevel level) { fileLevel = level; }

void IDebugLog::Log(LogLevel level, const char* format, std::va_list arguments) {
  const bool toFile = logFile != nullptr && level <= fileLevel;
  const bool toConsole = level <= printLevel;
  if (!toFile && !toConsole) return;
  char line[4096];
  std::vsnprintf(line, sizeof line, format, arguments);
  if (toFile) {
    std::fputs(line, logFile);
    std::fputc('\n', logFile);
    std::fflush(logFile);  // a fatal dialog ends the process without unwinding: the line must be out
  }
  if (toConsole) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
  }
}

void IDebugLog::Close() {
  if (logFile != nullptr) std::fclose(logFile);
  logFile = nullptr;
}
