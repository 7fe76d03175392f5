/*
 * Implements the operating system services of the simulated game on POSIX: the process and its
 * load address, the documents folder through HOME, modules through the dl functions, and pages
 * with chosen protection.
 */
#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "sim/system.h"

namespace sim {

int ProcessId() { return static_cast<int>(getpid()); }

std::uintptr_t MainModuleBase() {
  std::uintptr_t base = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
        // The main program is visited first; a nonzero return stops the walk before a shared
        // library overwrites its address.
        return 1;
      },
      &base);
  return base;
}

void UseDocumentsFolderBelow(const std::filesystem::path& root) {
  const std::filesystem::path home = root / "home";
  std::filesystem::create_directories(home / "Documents");
  setenv("HOME", home.c_str(), 1);
}

std::filesystem::path DocumentsFolder() { return std::filesystem::path(std::getenv("HOME")) / "Documents"; }

std::filesystem::path ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void* LoadModule(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindExport(void* module, const char* name) { return dlsym(module, name); }

void UnloadModule(void* module) { dlclose(module); }

// RTLD_NOLOAD gives a handle only for a module already loaded, but it also adds a reference.
// Without the dlclose the check itself would keep the module mapped.
bool ModuleLoaded(const std::filesystem::path& path) {
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (module == nullptr) return false;
  dlclose(module);
  return true;
}

void* MapReadOnly(const std::filesystem::path& path) {
  const int file = open(path.c_str(), O_RDONLY);
  // A shared mapping of a file opened read-only cannot be made writable later; a private one
  // could. The mapping outlives the closed descriptor.
  void* page = mmap(nullptr, 0x1000, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  return page;
}

void* UnreadablePage() { return mmap(nullptr, 0x1000, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); }

void WriteCode(void* at, const void* bytes, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // mprotect needs whole pages, so the range is widened both ways. With 4096-byte pages, 4 bytes
  // at 0x1ffe give 0x1000 to 0x3000, two pages.
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(at) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(at) + size + page - 1) & ~(page - 1);
  mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_READ | PROT_WRITE | PROT_EXEC);
  std::memcpy(at, bytes, size);
  mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_READ | PROT_EXEC);
}

}  // namespace sim
