#pragma once
// What the simulated game needs of the operating system, one implementation per system.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sim {

int ProcessId();
// Load address of the test executable: database offsets are counted from it.
std::uintptr_t MainModuleBase();
// The documents folder the plugin will log under. On POSIX it is moved below `root` (through HOME);
// Windows keeps the system's own.
void UseDocumentsFolderBelow(const std::filesystem::path& root);
std::filesystem::path DocumentsFolder();

// The folder of the running test executable, where the build puts the plugin module too.
std::filesystem::path ExecutableFolder();
void* LoadModule(const std::filesystem::path& path);
void* FindExport(void* module, const char* name);
void UnloadModule(void* module);
bool ModuleLoaded(const std::filesystem::path& path);

// A page whose protection can never be made writable: a read-only view of a read-only file (in the
// current directory), as a table no swap can change. It holds `contents` (at most a page), then zeros.
void* UnwritablePage(const std::string& contents = {});
// A read-only view of the first page of the file at `path`, opened read-only.
void* MapReadOnly(const std::filesystem::path& path);

// A page of address space that is reserved but can never be read: any access faults.
void* UnreadablePage();

// Overwrites code of this process (a simulated game function), whatever the page protection.
void WriteCode(void* at, const void* bytes, std::size_t size);

}  // namespace sim
