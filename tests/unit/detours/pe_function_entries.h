#pragma once
// The function entries a 64-bit PE image lists in its exception directory (one RUNTIME_FUNCTION per
// function or function part), read from the file without loading it: real compiled x86-64 code for
// the decoder's tests to measure.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace TestCode {

class PeImage {
 public:
  // Maps the file; Error() says why it could not, or why the file is not a 64-bit x86 PE image.
  explicit PeImage(const std::string& path);
  ~PeImage();
  PeImage(const PeImage&) = delete;
  PeImage& operator=(const PeImage&) = delete;

  const std::string& Error() const { return error; }
  // The code of every listed function from its entry to its end, cut where the section's bytes in
  // the file end. Empty for an image without an exception directory.
  const std::vector<std::span<const std::uint8_t>>& FunctionEntries() const { return entries; }

 private:
  void Read();

  const std::uint8_t* file = nullptr;
  std::size_t size = 0;
  std::string error;
  std::vector<std::span<const std::uint8_t>> entries;
};

}  // namespace TestCode
