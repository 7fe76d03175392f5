// On Windows the plugin's dialogs are real modal boxes. A thread of the watcher looks for dialog
// windows of this process, reads their caption and text, and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "sim/dialog_watcher.h"

namespace sim {

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

std::string Narrow(const wchar_t* text) {
  // The length counts the terminating NUL, hence the string one shorter; the second call writes
  // that NUL onto the string's own terminator. A failed conversion gives an empty string.
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// Under Wine a process joins the session of its prefix's running server. A server started without a
// display (a prefix made outside the X server, still running) leaves that session without a display
// driver: no window can be made there, and a dialog returns at once, never shown. The watcher would
// see nothing and not say why.
bool WindowsCanBeMade() {
  HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) return false;
  ::DestroyWindow(probe);
  return true;
}

}  // namespace

struct DialogWatcher::State {
  std::mutex mutex;
  std::vector<std::string> texts;
  std::set<HWND> closed;
  std::atomic<bool> running{true};
  std::thread thread;

  void Close(HWND dialog) {
    wchar_t caption[512] = {};
    wchar_t text[8192] = {};
    ::GetWindowTextW(dialog, caption, 512);
    ::GetDlgItemTextW(dialog, kMessageBoxTextId, text, 8192);
    const std::string seen = Narrow(caption) + ": " + Narrow(text);
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Every pass of Watch finds a dialog again until it is gone, so only the first visit records
      // it and presses OK.
      if (!closed.insert(dialog).second) return;
      texts.push_back(seen);
    }
    // Written and flushed before OK is posted, so the text is out even if the process ends as soon
    // as the dialog closes.
    std::fprintf(stderr, "%s\n", seen.c_str());
    std::fflush(stderr);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }

  static BOOL CALLBACK Visit(HWND window, LPARAM self) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    // "#32770" is the system's window class for dialogs, message boxes included; the process check
    // leaves other programs' dialogs alone.
    if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0)
      reinterpret_cast<State*>(self)->Close(window);
    return TRUE;
  }

  void Watch() {
    while (running) {
      ::EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
      ::Sleep(10);
    }
  }
};

DialogWatcher::DialogWatcher(Keep) : state(std::make_unique<State>()) {
  if (!WindowsCanBeMade())
    ADD_FAILURE() << "no window can be made in this process, so no dialog can show: is a Wine server from a "
                     "session without a display still running (wineserver -w before the tests)?";
  state->thread = std::thread([this] { state->Watch(); });
}

DialogWatcher::~DialogWatcher() {
  // Cleared before the join, which would otherwise wait forever; the thread uses the state, so it
  // must end before the state is freed.
  state->running = false;
  state->thread.join();
}

std::vector<std::string> DialogWatcher::Texts() {
  // The watcher thread may be appending, so the copy is made under the lock.
  std::lock_guard<std::mutex> lock(state->mutex);
  return state->texts;
}

}  // namespace sim
