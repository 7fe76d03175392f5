#pragma once
// What the simulated game needs of the operating system, one implementation per system.

#include <cstdint>
#include <filesystem>

namespace sim {

int ProcessId();
// Load address of the test executable: database offsets are counted from it.
std::uintptr_t MainModuleBase();
// The documents folder the plugin will log under. On POSIX it is moved below `root` (through HOME);
// Windows keeps the system's own.
void UseDocumentsFolderBelow(const std::filesystem::path& root);
std::filesystem::path DocumentsFolder();

}  // namespace sim
