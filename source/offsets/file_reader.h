#pragma once
// Sequential, buffered reading of one file from start to end. Each read hands out a pointer into the
// buffer instead of copying, so decoding a field costs one bounds check in the common case.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <type_traits>

namespace Offsets {

class FileReader {
 public:
  // The longest single read: a module name of up to 65535 bytes fits with room to spare.
  static constexpr std::size_t kCapacity = std::size_t{1} << 17;
  // Bytes that may be read past the end of any range Take returns (never part of the file), so a
  // decoder can load a whole 64-bit word and mask off what a shorter field does not cover.
  static constexpr std::size_t kReadableSlack = 8;

  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Opens for binary reading with no sharing restriction.
  bool Open(const std::filesystem::path& path);

  // The next `size` bytes (at most kCapacity), valid until the next call; null when the file ends first.
  const std::uint8_t* Take(std::size_t size) {
    if (size > static_cast<std::size_t>(end - cursor) && !Refill(size)) return nullptr;
    const std::uint8_t* taken = cursor;
    cursor += size;
    return taken;
  }

  template <class Integer>
  bool ReadInteger(Integer& value) {
    const std::uint8_t* bytes = Take(sizeof(Integer));
    if (bytes == nullptr) return false;
    value = LoadLittleEndian<Integer>(bytes);
    return true;
  }

  // What is left of the file as its size stood when it was opened (0 when the size is unknown): a
  // bound on how much a count read from the file can really describe.
  std::uint64_t RemainingBytes() const;

  template <class Integer>
  static Integer LoadLittleEndian(const std::uint8_t* bytes) {
    static_assert(std::is_integral_v<Integer>);
    static_assert(std::endian::native == std::endian::little, "the file's integers are read in place");
    Integer value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

 private:
  bool Refill(std::size_t size);

  std::FILE* file = nullptr;
  std::unique_ptr<std::uint8_t[]> buffer;
  const std::uint8_t* cursor = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint64_t fileSize = 0;
  std::uint64_t bytesFetched = 0;
};

}  // namespace Offsets
