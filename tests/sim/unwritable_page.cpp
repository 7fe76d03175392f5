#include <string>

#include "sim/scratch_directory.h"
#include "sim/system.h"

namespace sim {

void* UnwritablePage(const std::string& contents) {
  // A file of its own each time: a file that is still mapped cannot be written again.
  static int pages = 0;
  const std::filesystem::path path = std::filesystem::current_path() / ("unwritable-page-" + std::to_string(++pages));
  std::string bytes = contents;
  bytes.resize(0x1000, '\0');
  WriteFile(path, bytes);
  return MapReadOnly(path);
}

}  // namespace sim
