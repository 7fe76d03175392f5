// Which game version is running: the version texts of the executable's version resource.
#include <cstdio>
#include <string>

#include "offsets/address_database.h"
#include "platform/platform.h"

namespace Offsets {

bool ParseVersionText(const char* text, std::int32_t& major, std::int32_t& minor, std::int32_t& revision,
                      std::int32_t& build) {
  if (std::sscanf(text, "%d.%d.%d.%d", &major, &minor, &revision, &build) != 4) return false;
  // 0.0.0.0 and 1.0.0.0 are what tools leave in a resource nobody filled in.
  const bool placeholder = (major == 0 || major == 1) && minor == 0 && revision == 0 && build == 0;
  return !placeholder;
}

bool IdDatabase::ReadRunningVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& revision,
                                    std::int32_t& build) {
  for (const char* subBlock : {"\\StringFileInfo\\040904B0\\ProductVersion", "\\StringFileInfo\\040904B0\\FileVersion"}) {
    std::string text;
    if (Platform::ExecutableVersionText(subBlock, text) && !text.empty() &&
        ParseVersionText(text.c_str(), major, minor, revision, build))
      return true;
  }
  return false;
}

}  // namespace Offsets
