#pragma once
// The host kit's log: one file with a file level and a console level. A line reaches the file when
// its level is at most the file level, and standard output when it is at most the console level.

#include <cstdarg>
#include <cstdio>

class IDebugLog {
 public:
  enum LogLevel {
    kLevel_FatalError = 0,
    kLevel_Error,
    kLevel_Warning,
    kLevel_Message,
    kLevel_VerboseMessage,
    kLevel_DebugMessage,
  };

  // Shell folder id of the user's documents folder, the only folder the plugin logs under.
  static constexpr int kFolder_Personal = 5;

  // Opens (truncating) the file at `relativePath` below the shell folder, creating the folders on the
  // way. A folder id other than the documents folder, or a failure, leaves the log without a file.
  static void OpenInFolder(int folderId, const char* relativePath);
  static void SetPrintLevel(LogLevel level);
  static void SetLogLevel(LogLevel level);
  static void Log(LogLevel level, const char* format, std::va_list arguments);
  static void Close();
};
