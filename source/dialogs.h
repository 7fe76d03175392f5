#pragma once
// The two dialogs every subsystem uses: the fatal one ends the game, the warning one lets it go on.

#include <string>

#include "log.h"
#include "platform/platform.h"

[[noreturn]] inline void FatalError(const wchar_t* message) {
  Platform::ShowCursor();
  Platform::ExitWithMessage(message);
}

inline void WarningBox(const wchar_t* message) {
  Platform::ShowCursor();
  Platform::ErrorMessageBox(message, L"TavruneCamera");
}

// What the plugin cannot run without: an error line, then the fatal dialog with the same text.
[[noreturn]] inline void FailFatally(const char* message) {
  LogError("%s", message);
  FatalError(Platform::WideFromUtf8(message).c_str());
}
