#pragma once
// The narrow seam between the plugin and the operating system. Everything the plugin asks of Windows
// goes through here, so the same plugin code also builds and runs as a Linux shared library under the
// simulated game. One implementation per system: platform_win32.cpp and platform_posix.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#define TAVRUNE_EXPORT extern "C" __declspec(dllexport)
#else
#define TAVRUNE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace Platform {

// --- Modules -------------------------------------------------------------------------------------
// Load address of the process's main executable (not of the plugin).
void* MainModuleBase();
// Load address of an already loaded module by file name ("kernel32.dll", "libc.so.6"); null if the
// process has not loaded it. Never loads anything.
void* ModuleBase(const char* name);
// One text of the running executable's version resource, by its sub-block path
// ("\StringFileInfo\040904B0\ProductVersion"). False when the executable has no such text.
bool ExecutableVersionText(const char* subBlock, std::string& text);

// --- Files ---------------------------------------------------------------------------------------
// A path as the Parts write it (backslash separated, relative to the current directory or absolute).
// On POSIX the backslashes become '/'.
std::filesystem::path PathFromText(const char* text);
std::filesystem::path PathFromText(const wchar_t* text);
// Opens a file with C stdio semantics and no sharing restriction (others may read and write it).
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// The user's documents folder (created if missing); false when the system cannot name one.
bool DocumentsFolder(std::filesystem::path& folder);

// --- Whole-file replacement ----------------------------------------------------------------------
// Pushes what the system holds of an open file's written data to the disk.
bool FlushToDisk(std::FILE* file);
// Moves `from` to `to` in one step, replacing `to` if it exists; false (nothing changed) on failure.
bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// True when the file at `path` is a symbolic link, or one of several hard links to its content: a
// replacement would leave the other names on the old content. False when there is no such file.
bool IsLinkedFile(const std::filesystem::path& path);

// --- INI files -----------------------------------------------------------------------------------
// The value of `key` in `section` of the INI file at `path` (both names matched ignoring ASCII letter
// case, the value without the blanks around it), or `defaultText` when the file, the section or the
// key is missing. Copies at most size - 1 characters and a terminator into `buffer`; returns the
// number of characters copied, without the terminator.
std::uint32_t ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultText, wchar_t* buffer,
                            std::uint32_t size, const std::filesystem::path& path);

// --- Clocks --------------------------------------------------------------------------------------
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();
// Milliseconds of a system clock that wraps at 2^32.
std::uint32_t MillisecondClock();

// --- Dialogs -------------------------------------------------------------------------------------
void ShowCursor();
// Shows the message and ends the process at once with exit code 1; never returns.
[[noreturn]] void ExitWithMessage(const wchar_t* message);
// A modal box with one OK button and an error icon; returns when the user closes it.
void ErrorMessageBox(const wchar_t* text, const wchar_t* caption);

// --- Memory and code -----------------------------------------------------------------------------
std::size_t PageSize();
// Allocation granularity: the alignment of every AllocateNear result.
std::size_t AllocationGranularity();
// Makes the pages covering [address, address + size) writable, keeping them executable if they were;
// `previous` receives the system's own description of the old protection for RestoreProtection.
bool MakeWritable(void* address, std::size_t size, std::uint32_t* previous);
void RestoreProtection(void* address, std::size_t size, std::uint32_t previous);
// How far from its target near memory lies at most, every byte of it: the reach of a rel32
// displacement (2 GiB) less one 64 KiB allocation granule, room for the lengths of the branches between
// the target's code and the memory.
constexpr std::uintptr_t kNearReach = 0x7FFF0000;
// Executable, writable memory within kNearReach of `target` either way, or null.
void* AllocateNear(const void* target, std::size_t size);
void Free(void* address, std::size_t size);
void FlushInstructionCache(const void* address, std::size_t size);
// An opaque handle of the calling thread (the pseudo-handle on Windows).
void* CurrentThread();
// Copies `size` bytes at `address` into `buffer`, or answers false when any of them cannot be read
// (unmapped, or no access), without a fault: the guard for reading the game's objects where the game
// may hand out a stale or wrong pointer. `buffer` is unspecified after a false answer.
bool ReadMemory(const void* address, void* buffer, std::size_t size);
// True when `address` lies in committed memory that may run as code: the guard for calling through a
// function pointer read from the game, which may be data where the game handed out a wrong object.
bool IsExecutable(const void* address);

// --- Detour memory -------------------------------------------------------------------------------
// Executable, writable memory anywhere in the address space, or null; released with Free. Trampolines
// of code that has no free memory within rel32 reach live here.
void* AllocateExecutable(std::size_t size);

// --- Text ----------------------------------------------------------------------------------------
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace Platform
