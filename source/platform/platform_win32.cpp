// Windows implementation of the platform seam.
#include "platform/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>
#include <io.h>
#include <share.h>

#include <memory>
#include <vector>

namespace Platform {

// A null name stands for the executable that started the process. The handle is its load address,
// and no reference is taken, so there is nothing to release.
void* MainModuleBase() { return ::GetModuleHandleW(nullptr); }

void* ModuleBase(const char* name) { return ::GetModuleHandleA(name); }

// Finds the executable's path, loads its whole version resource into memory and looks up one text
// in it. Each step that fails answers false and leaves `text` as it was.
bool ExecutableVersionText(const char* subBlock, std::string& text) {
  wchar_t path[MAX_PATH] = {};
  if (::GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return false;
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path, &handle);
  if (size == 0) return false;
  std::vector<char> block(size);
  if (!::GetFileVersionInfoW(path, 0, size, block.data())) return false;
  char* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), subBlock, reinterpret_cast<void**>(&value), &length)) return false;
  if (value == nullptr || length == 0) return false;
  // `value` points into `block`, so the text is copied out before the block goes. The length may
  // count the terminator; strnlen stops before it, so `text` never ends in a stray null.
  text.assign(value, ::strnlen(value, length));
  return true;
}

// The narrow text is taken as UTF-8, not as the system code page, and must not be null.
std::filesystem::path PathFromText(const char* text) { return std::filesystem::path(WideFromUtf8(text)); }

std::filesystem::path PathFromText(const wchar_t* text) { return std::filesystem::path(text); }

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  const std::wstring wideMode = WideFromUtf8(mode);
  return ::_wfsopen(path.c_str(), wideMode.c_str(), _SH_DENYNO);
}

bool DocumentsFolder(std::filesystem::path& folder) {
  wchar_t path[MAX_PATH] = {};
  // The create flag makes a missing folder on the spot. `folder` is written only after success.
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
    return false;
  folder = path;
  return true;
}

// Reaches only data already handed to the system: what still sits in the stdio buffer needs an
// fflush first.
bool FlushToDisk(std::FILE* file) {
  return ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)))) != 0;
}

bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without the flag that allows copying, a move to another volume fails instead of turning into a
  // copy and a delete, which would not be one step. Write-through holds the return until the move
  // is on the disk.
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The standard library reports one link for every file here, so the count comes from the file. Any
// reparse point counts (a symbolic link, a junction, a cloud placeholder): writing in place suits each.
bool IsLinkedFile(const std::filesystem::path& path) {
  // These are the attributes of the name itself: a symbolic link is not followed, so its reparse
  // flag shows here.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  // Asking for attributes alone, with all sharing allowed, lets the open succeed while others have
  // the file in use.
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  // `information` is filled only if the call succeeds, so the link count is tested second. An
  // ordinary file has a count of 1.
  const bool several = ::GetFileInformationByHandle(file, &information) != 0 && information.nNumberOfLinks > 1;
  ::CloseHandle(file);
  return several;
}

std::uint32_t ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultText, wchar_t* buffer,
                            std::uint32_t size, const std::filesystem::path& path) {
  return ::GetPrivateProfileStringW(section, key, defaultText, buffer, size, path.c_str());
}

// Raw ticks: a difference of two readings divided by PerformanceFrequency gives seconds.
std::int64_t PerformanceCounter() {
  LARGE_INTEGER value;
  ::QueryPerformanceCounter(&value);
  return value.QuadPart;
}

std::int64_t PerformanceFrequency() {
  LARGE_INTEGER value;
  ::QueryPerformanceFrequency(&value);
  return value.QuadPart;
}

// Wraps after about 49.7 days. Unsigned differences survive it: from 0xFFFFFFF0 to 0x10 is 0x20,
// or 32 ms.
std::uint32_t MillisecondClock() { return ::GetTickCount(); }

// Windows keeps a display count and this adds one to it; the cursor shows while the count is zero
// or more.
void ShowCursor() { ::ShowCursor(TRUE); }

void ExitWithMessage(const wchar_t* message) {
  ::FatalAppExitW(0, message);
  ::ExitProcess(1);  // FatalAppExitW does not return; this only tells the compiler so.
}

void ErrorMessageBox(const wchar_t* text, const wchar_t* caption) {
  ::MessageBoxW(nullptr, text, caption, MB_ICONERROR);
}

std::size_t PageSize() {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwPageSize;
}

std::size_t AllocationGranularity() {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwAllocationGranularity;
}

namespace {

constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

}  // namespace

// The first page decides for the whole range whether execution is kept, and `previous` also
// describes that page alone. RestoreProtection puts this one value back on every page, so the
// range should have a single protection to begin with.
bool MakeWritable(void* address, std::size_t size, std::uint32_t* previous) {
  MEMORY_BASIC_INFORMATION region;
  if (::VirtualQuery(address, &region, sizeof region) == 0) return false;
  const bool executable = (region.Protect & kExecutable) != 0;
  DWORD old = 0;
  if (!::VirtualProtect(address, size, executable ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE, &old)) return false;
  *previous = old;
  return true;
}

void RestoreProtection(void* address, std::size_t size, std::uint32_t previous) {
  // VirtualProtect fails without a place to store the old protection, even when nobody wants it.
  DWORD ignored = 0;
  ::VirtualProtect(address, size, previous, &ignored);
}

void* AllocateNear(const void* target, std::size_t size) {
  // Walk the regions outwards from `target` with VirtualQuery, below first, then above, within rel32
  // reach, and try only where a free region starts a granule that holds `size` bytes.
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  // A power of two, which the rounding masks below depend on.
  const std::uintptr_t granularity = info.dwAllocationGranularity;
  const std::uintptr_t origin = reinterpret_cast<std::uintptr_t>(target);
  const std::uintptr_t reach = kNearReach;
  const std::uintptr_t minimum = reinterpret_cast<std::uintptr_t>(info.lpMinimumApplicationAddress);
  const std::uintptr_t maximum = reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress);
  // The comparisons come before the arithmetic so that neither bound can wrap around or leave the
  // application's address range. An origin of 0x140001234 gives a lowest address of 0xC0011234.
  const std::uintptr_t lowest = origin > minimum + reach ? origin - reach : minimum;
  const std::uintptr_t highest = origin < maximum - reach ? origin + reach : maximum;
  const auto tryAt = [size](std::uintptr_t address, const MEMORY_BASIC_INFORMATION& region) -> void* {
    const std::uintptr_t regionEnd = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    if (region.State != MEM_FREE || regionEnd - address < size) return nullptr;
    // Another thread may take the region after the query; the result is then null and the walk
    // goes on.
    return ::VirtualAlloc(reinterpret_cast<void*>(address), size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
  };
  MEMORY_BASIC_INFORMATION region;
  // Starts at the granule holding `origin`, for example 0x140000000 for 0x140001234. That granule
  // is normally in use, so the first step skips to below its allocation.
  for (std::uintptr_t probe = origin & ~(granularity - 1); probe >= lowest;) {
    if (::VirtualQuery(reinterpret_cast<void*>(probe), &region, sizeof region) == 0) break;
    if (void* block = tryAt(probe, region)) return block;
    // A free region's start below `probe` is unknown, so step one granule; an allocation is skipped whole.
    const std::uintptr_t below =
        region.State == MEM_FREE ? probe : reinterpret_cast<std::uintptr_t>(region.AllocationBase);
    // Keeps the subtraction below from wrapping past address zero.
    if (below < granularity) break;
    probe = (below - 1) & ~(granularity - 1);
  }
  // Starts at the next granule up, 0x140010000 in the same example. `size` is part of the bound so
  // that the block's last byte is within reach too.
  for (std::uintptr_t probe = (origin + granularity) & ~(granularity - 1); probe + size <= highest;) {
    if (::VirtualQuery(reinterpret_cast<void*>(probe), &region, sizeof region) == 0) break;
    if (void* block = tryAt(probe, region)) return block;
    const std::uintptr_t regionEnd = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    // Rounds up, because a region may end inside a granule and allocations start only on granule
    // boundaries.
    probe = (regionEnd + granularity - 1) & ~(granularity - 1);
  }
  return nullptr;
}

// Releasing demands a size of zero and the exact address the allocation returned, so the caller's
// size goes unused.
void Free(void* address, std::size_t) { ::VirtualFree(address, 0, MEM_RELEASE); }

void FlushInstructionCache(const void* address, std::size_t size) {
  ::FlushInstructionCache(::GetCurrentProcess(), address, size);
}

// The pseudo-handle means whichever thread uses it, so it must not be passed to another thread; it
// needs no closing.
void* CurrentThread() { return ::GetCurrentThread(); }

namespace {

// Every page of the range committed and readable. Windows' own copy refuses other pages by itself,
// but Wine's copies reserved, inaccessible and even freed pages of the calling process as if they
// were readable.
bool Readable(const void* address, std::size_t size) {
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t end = at + size;
  // A range that wraps past the top of the address space is refused; otherwise the loop would end
  // at once and call it readable.
  if (end < at) return false;
  while (at < end) {
    MEMORY_BASIC_INFORMATION region;
    if (::VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) == 0) return false;
    // Touching a guard page raises an exception and clears its guard, so such pages count as
    // unreadable. Execute-only pages are missing from the mask as well.
    if (region.State != MEM_COMMIT || (region.Protect & PAGE_GUARD) != 0 || (region.Protect & kReadable) == 0)
      return false;
    // Goes on at the end of the region, since a range may cross into pages with another state or
    // protection.
    at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

}  // namespace

// The system copies within the process and reports a page it cannot read instead of faulting, also
// one freed between the look at the pages and the copy; no exception handler is needed, and the C++
// compiler has no structured exceptions to offer.
bool ReadMemory(const void* address, void* buffer, std::size_t size) {
  SIZE_T copied = 0;
  return Readable(address, size) &&
         ::ReadProcessMemory(::GetCurrentProcess(), address, buffer, size, &copied) != 0 && copied == size;
}

// Looks only at the page holding `address`, and the answer holds only for the moment of the query.
bool IsExecutable(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  if (::VirtualQuery(address, &region, sizeof region) == 0) return false;
  return region.State == MEM_COMMIT && (region.Protect & PAGE_GUARD) == 0 && (region.Protect & kExecutable) != 0;
}

// --- Detour memory -------------------------------------------------------------------------------

void* AllocateExecutable(std::size_t size) {
  return ::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
}

// The first call counts the characters and the second fills them in: the two bytes C3 A9 become
// one character. Empty text returns early because the system call treats a length of zero as an
// error. Lengths are explicit, so embedded nulls survive.
std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The same two passes in the other direction: the single character U+00E9 becomes two bytes. The
// last two arguments must be null for UTF-8, or the conversion fails.
std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
  return narrow;
}

}  // namespace Platform
