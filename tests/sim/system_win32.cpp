/*
 * Implements the same operating system services with the Windows API: module handles, the system's
 * documents folder, read-only file views and code patching.
 */
#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "sim/system.h"

namespace sim {

int ProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

// A null name means the executable itself, and its module handle is its load address.
std::uintptr_t MainModuleBase() { return reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr)); }

void UseDocumentsFolderBelow(const std::filesystem::path&) {}

std::filesystem::path DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

std::filesystem::path ExecutableFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

void* LoadModule(const std::filesystem::path& path) { return ::LoadLibraryW(path.c_str()); }

void* FindExport(void* module, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

void UnloadModule(void* module) { ::FreeLibrary(static_cast<HMODULE>(module)); }

// GetModuleHandleW adds no reference, so nothing has to be released and the check cannot keep the
// module loaded.
bool ModuleLoaded(const std::filesystem::path& path) { return ::GetModuleHandleW(path.c_str()) != nullptr; }

void* MapReadOnly(const std::filesystem::path& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  // The view keeps the mapping alive after both handles are closed. PAGE_READONLY on the mapping
  // is what stops the view from being made writable later.
  void* page = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ::CloseHandle(mapping);
  ::CloseHandle(file);
  return page;
}

// Reserved but not committed, so the addresses are taken yet have no memory behind them.
void* UnreadablePage() { return ::VirtualAlloc(nullptr, 0x1000, MEM_RESERVE, PAGE_NOACCESS); }

// VirtualProtect covers every page the range touches, so no rounding is needed here. The former
// protection is put back afterwards, and the flush keeps the processor from running stale
// instructions.
void WriteCode(void* at, const void* bytes, std::size_t size) {
  DWORD old = 0;
  ::VirtualProtect(at, size, PAGE_EXECUTE_READWRITE, &old);
  std::memcpy(at, bytes, size);
  ::VirtualProtect(at, size, old, &old);
  ::FlushInstructionCache(::GetCurrentProcess(), at, size);
}

}  // namespace sim
