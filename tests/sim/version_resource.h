#pragma once
// The version texts the plugin reads from the executable's version resource to pick the address
// database. POSIX only: there the executable exports them as a table (the stand-in for a version
// resource), "1.5.97.0" for both unless a test changes them. Windows test executables carry a real
// version resource (tests/windows/host_version.rc) that a test cannot change.

namespace sim {

// The ProductVersion and FileVersion texts; null leaves that text out of the resource.
void SetExecutableVersion(const char* productVersion, const char* fileVersion);

// Changes the texts for the lifetime of the object, then puts back "1.5.97.0" for both.
class ScopedExecutableVersion {
 public:
  ScopedExecutableVersion(const char* productVersion, const char* fileVersion);
  ~ScopedExecutableVersion();
  ScopedExecutableVersion(const ScopedExecutableVersion&) = delete;
  ScopedExecutableVersion& operator=(const ScopedExecutableVersion&) = delete;
};

}  // namespace sim
