// The system reports a folder's changes to a read that is kept waiting on it; a rename reaches the
// read some time after it happened. A Take renames a marker file of its own and reads on until that
// rename arrives: every rename before it has then arrived too.
#include <windows.h>

#include <string>

#include "sim/file_replacements.h"

namespace sim {

struct FileReplacements::State {
  // While a read is pending the system writes into `read` and `buffer`, so the state must not
  // move; it stays at one heap address for its lifetime.
  HANDLE folder = INVALID_HANDLE_VALUE;
  OVERLAPPED read{};
  alignas(DWORD) char buffer[64 * 1024];
  std::filesystem::path folderPath;
  std::wstring name;
  int markers = 0;

  bool Issue() {
    // One read at a time uses the buffer, so this may be called again only after the previous
    // read's changes have been consumed.
    ResetEvent(read.hEvent);
    return ReadDirectoryChangesW(folder, buffer, sizeof buffer, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr,
                                 &read, nullptr) != 0;
  }
};

FileReplacements::FileReplacements(const std::filesystem::path& file) : state(std::make_unique<State>()) {
  state->folderPath = file.parent_path();
  state->name = file.filename().wstring();
  state->read.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Backup semantics are what lets CreateFileW open a folder, and overlapped mode lets the read
  // wait in the background. The sharing flags keep others free to rename and delete.
  state->folder = CreateFileW(state->folderPath.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  // The first read starts here, so that renames made before the first Take are reported as well.
  if (state->folder != INVALID_HANDLE_VALUE && !state->Issue()) {
    CloseHandle(state->folder);
    state->folder = INVALID_HANDLE_VALUE;
  }
}

FileReplacements::~FileReplacements() {
  if (state->folder != INVALID_HANDLE_VALUE) {
    // Cancelling only asks for the read to end; the wait below makes sure the system is done with
    // the buffer before it is freed.
    CancelIoEx(state->folder, &state->read);
    DWORD ignored = 0;
    GetOverlappedResult(state->folder, &state->read, &ignored, TRUE);
    CloseHandle(state->folder);
  }
  CloseHandle(state->read.hEvent);
}

int FileReplacements::Take() {
  if (state->folder == INVALID_HANDLE_VALUE) return -1;
  // A fresh number for each Take, so a marker from an earlier one cannot end this loop.
  const std::wstring marker = L"replacement-marker-" + std::to_wstring(state->markers++);
  const std::filesystem::path markerPath = state->folderPath / marker;
  const std::filesystem::path markerSource = state->folderPath / (marker + L".tmp");
  CloseHandle(CreateFileW(markerSource.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!MoveFileExW(markerSource.c_str(), markerPath.c_str(), MOVEFILE_REPLACE_EXISTING)) return -1;

  int count = 0;
  for (bool markerSeen = false; !markerSeen;) {
    DWORD length = 0;
    // A completed read of length zero means that too many changes came for the buffer and their
    // details were dropped, so no count is possible.
    if (!GetOverlappedResult(state->folder, &state->read, &length, TRUE) || length == 0) return -1;
    for (const char* at = state->buffer;;) {
      const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
      // The name has no terminating NUL and its length is in bytes, hence the division.
      const std::wstring name(change->FileName, change->FileNameLength / sizeof(wchar_t));
      if (change->Action == FILE_ACTION_RENAMED_NEW_NAME) {
        if (name == state->name) ++count;
        if (name == marker) markerSeen = true;
      }
      if (change->NextEntryOffset == 0) break;
      at += change->NextEntryOffset;
    }
    // Issued again even once the marker is seen, so the next Take finds a read already waiting.
    if (!state->Issue()) return -1;
  }
  DeleteFileW(markerPath.c_str());
  return count;
}

}  // namespace sim
