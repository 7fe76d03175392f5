/*
 * Maps a PE file read-only and turns its exception directory into spans of machine code, without
 * loading the image. The constructor maps the file and hands over to Read, which checks the
 * headers, collects the sections, and then translates each listed function's RVAs into positions
 * in the file. Header and table fields go through Bytes, so a truncated file gives an error text
 * rather than a read past the mapping. The spans point into the mapping and are valid only while
 * the PeImage lives.
 */
#include "unit/detours/pe_function_entries.h"

#include "offsets/file_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace TestCode {

namespace {

constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint32_t kExceptionDirectory = 3;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kRuntimeFunctionSize = 12;

// Reads of little-endian fields that fail instead of leaving the file.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  // Comparing with size - offset avoids the sum offset + length, which could wrap; the first test
  // keeps that subtraction from wrapping. With size 100, offset 96 and length 4 fit, offset 97
  // does not.
  bool Holds(std::size_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }

  template <typename T>
  std::optional<T> Read(std::size_t offset) const {
    if (!Holds(offset, sizeof(T))) return std::nullopt;
    return Offsets::FileReader::LoadLittleEndian<T>(data + offset);
  }

 private:
  const std::uint8_t* data;
  std::size_t size;
};

struct Section {
  std::uint32_t address = 0;      // its RVA
  std::uint32_t length = 0;       // bytes of it the file holds (within its virtual size)
  std::uint32_t fileOffset = 0;
};

// The section holding `rva` in the file's bytes.
const Section* SectionOf(const std::vector<Section>& sections, std::uint32_t rva) {
  // The subtraction runs only once rva is at or above the address, so it cannot wrap. A section
  // with length 0 matches nothing.
  for (const Section& section : sections)
    if (rva >= section.address && rva - section.address < section.length) return &section;
  return nullptr;
}

}  // namespace

PeImage::PeImage(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  struct stat status {};
  // An empty file is not mapped, since mmap rejects a length of zero; it ends in the "cannot map"
  // error below.
  if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
    void* mapping = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapping != MAP_FAILED) {
      file = static_cast<const std::uint8_t*>(mapping);
      size = static_cast<std::size_t>(status.st_size);
    }
  }
  // The mapping outlives the descriptor, so closing it here covers success and failure alike.
  close(descriptor);
  if (file == nullptr) {
    error = "cannot map " + path;
    return;
  }
  Read();
  if (!error.empty()) error = path + ": " + error;
}

PeImage::~PeImage() {
  // The pointer stays null when opening or mapping failed, and then there is nothing to unmap.
  if (file != nullptr) munmap(const_cast<std::uint8_t*>(file), size);
}

void PeImage::Read() {
  const Bytes bytes(file, size);
  const auto peOffset = bytes.Read<std::uint32_t>(0x3C);
  // A read that fails yields nullopt, which compares unequal to the signature, so short files are
  // refused here too. peOffset is tested before it is dereferenced.
  if (bytes.Read<std::uint16_t>(0) != 0x5A4D || !peOffset || bytes.Read<std::uint32_t>(*peOffset) != 0x4550) {
    error = "not a PE image";
    return;
  }
  const std::size_t coff = std::size_t{*peOffset} + 4;
  const auto machine = bytes.Read<std::uint16_t>(coff);
  const auto sectionCount = bytes.Read<std::uint16_t>(coff + 2);
  const auto optionalSize = bytes.Read<std::uint16_t>(coff + 16);
  const std::size_t optional = coff + kCoffHeaderSize;
  if (machine != kMachineAmd64 || !sectionCount || !optionalSize ||
      bytes.Read<std::uint16_t>(optional) != kMagicPe32Plus) {
    error = "not a 64-bit x86 PE image";
    return;
  }
  std::vector<Section> sections;
  // The optional header's size comes from the file, so the section table is found from that and
  // not from a fixed size.
  const std::size_t sectionTable = optional + *optionalSize;
  for (std::size_t i = 0; i < *sectionCount; ++i) {
    const std::size_t header = sectionTable + i * kSectionHeaderSize;
    const auto virtualSize = bytes.Read<std::uint32_t>(header + 8);
    const auto address = bytes.Read<std::uint32_t>(header + 12);
    const auto rawSize = bytes.Read<std::uint32_t>(header + 16);
    const auto rawOffset = bytes.Read<std::uint32_t>(header + 20);
    if (!virtualSize || !address || !rawSize || !rawOffset) {
      error = "section table cut short";
      return;
    }
    // The file's raw data is rounded up to its alignment; past the virtual size it is not the section's.
    const std::uint32_t length = *rawSize < *virtualSize ? *rawSize : *virtualSize;
    if (!bytes.Holds(*rawOffset, length)) {
      error = "a section's bytes lie past the end of the file";
      return;
    }
    sections.push_back({.address = *address, .length = length, .fileOffset = *rawOffset});
  }

  const auto directoryCount = bytes.Read<std::uint32_t>(optional + 108);
  // Too few directories means no functions, not an error: a count of 3 covers only indexes 0 to 2.
  if (!directoryCount || *directoryCount <= kExceptionDirectory) return;
  const std::size_t directory = optional + 112 + kExceptionDirectory * 8;
  const auto tableAddress = bytes.Read<std::uint32_t>(directory);
  const auto tableSize = bytes.Read<std::uint32_t>(directory + 4);
  if (!tableAddress || !tableSize) {
    error = "data directories cut short";
    return;
  }
  if (*tableSize == 0) return;
  const Section* tableSection = SectionOf(sections, *tableAddress);
  // The size is tested first so that the subtraction cannot wrap. In a section of 0x200 bytes, a
  // table of 0x18 may start at most 0x1E8 in.
  if (tableSection == nullptr || *tableSize > tableSection->length ||
      *tableAddress - tableSection->address > tableSection->length - *tableSize) {
    error = "the exception directory lies outside the file's sections";
    return;
  }
  const std::size_t table = tableSection->fileOffset + (*tableAddress - tableSection->address);
  // The whole table lies within a section's bytes in the file: each read below succeeds.
  for (std::size_t i = 0; i < *tableSize / kRuntimeFunctionSize; ++i) {
    // The division drops a trailing partial record: 30 bytes give two entries.
    const std::uint32_t begin = *bytes.Read<std::uint32_t>(table + i * kRuntimeFunctionSize);
    const std::uint32_t end = *bytes.Read<std::uint32_t>(table + i * kRuntimeFunctionSize + 4);
    if (end == begin) continue;  // an empty function the linker listed: no code to read
    const Section* section = SectionOf(sections, begin);
    if (section == nullptr || end < begin) {
      // Entries gathered before this failure stay in the list, so Error() has to be checked before
      // they are used.
      error = "a function entry lies outside the file's sections";
      return;
    }
    const std::uint32_t offset = begin - section->address;
    const std::uint32_t available = section->length - offset;
    // SectionOf guarantees that at least one byte is available. A function of 0x40 bytes starting
    // 0x1F0 into a section of 0x200 is cut to 0x10.
    entries.emplace_back(file + section->fileOffset + offset, end - begin < available ? end - begin : available);
  }
}

}  // namespace TestCode
