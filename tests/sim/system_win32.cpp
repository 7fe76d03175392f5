#include <windows.h>
#include <shlobj.h>

#include "sim/system.h"

namespace sim {

int ProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

std::uintptr_t MainModuleBase() { return reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr)); }

void UseDocumentsFolderBelow(const std::filesystem::path&) {}

std::filesystem::path DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

}  // namespace sim
