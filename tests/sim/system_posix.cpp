#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>

#include "sim/system.h"

namespace sim {

int ProcessId() { return static_cast<int>(getpid()); }

std::uintptr_t MainModuleBase() {
  std::uintptr_t base = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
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

}  // namespace sim
