// The executable's version resource as the POSIX platform layer reads it: a table of (sub-block,
// text) pairs ending in a null pair, exported under this name and found through dlsym.
#include "sim/version_resource.h"

#include <string>

namespace {

constexpr const char* kGameVersion = "1.5.97.0";

// The texts live here, so a test may pass a temporary.
std::string productText = kGameVersion;
std::string fileText = kGameVersion;

}  // namespace

extern "C" {
__attribute__((visibility("default"))) const char* HostVersionResource[] = {
    "\\StringFileInfo\\040904B0\\ProductVersion", kGameVersion,
    "\\StringFileInfo\\040904B0\\FileVersion", kGameVersion,
    nullptr, nullptr,
};
}

namespace sim {

void SetExecutableVersion(const char* productVersion, const char* fileVersion) {
  productText = productVersion != nullptr ? productVersion : "";
  fileText = fileVersion != nullptr ? fileVersion : "";
  HostVersionResource[1] = productVersion != nullptr ? productText.c_str() : nullptr;
  HostVersionResource[3] = fileVersion != nullptr ? fileText.c_str() : nullptr;
}

ScopedExecutableVersion::ScopedExecutableVersion(const char* productVersion, const char* fileVersion) {
  SetExecutableVersion(productVersion, fileVersion);
}

ScopedExecutableVersion::~ScopedExecutableVersion() { SetExecutableVersion(kGameVersion, kGameVersion); }

}  // namespace sim
