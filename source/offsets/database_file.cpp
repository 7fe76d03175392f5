#include "offsets/database_file.h"

#include <algorithm>
#include <array>

namespace Offsets {

namespace {

constexpr std::int32_t kFormat = 1;
constexpr std::int32_t kLongestModuleName = 0xFFFF;

// Type byte: the ID's coding in the low nibble, the offset's in the next three bits, and the top bit
// marks an offset counted in pointer-size units.
constexpr unsigned kIdCodingMask = 0x0F;
constexpr unsigned kOffsetCodingShift = 4;
constexpr unsigned kOffsetCodingMask = 0x07;
constexpr unsigned kScaledOffsetBit = 0x80;
constexpr unsigned kCodings = 8;

// The codings 0 to 7 as tables, so decoding takes no branch on the code: a value is
// (previous & kKeepPrevious) + the payload, negated where kNegate is all ones, + kIncrement.
//                                       abs64  next   +8     -8     +16    -16    abs16  abs32
constexpr std::array<std::size_t, kCodings> kPayloadBytes = {8, 0, 1, 1, 2, 2, 2, 4};
constexpr std::array<std::uint64_t, kCodings> kPayloadMask = {~0ull, 0, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF};
constexpr std::array<std::uint64_t, kCodings> kKeepPrevious = {0, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, 0, 0};
constexpr std::array<std::uint64_t, kCodings> kNegate = {0, 0, 0, ~0ull, 0, ~0ull, 0, 0};
constexpr std::array<std::uint64_t, kCodings> kIncrement = {0, 1, 0, 0, 0, 0, 0, 0};

// Loads eight bytes at `payload` whatever the field's length and masks off the rest: the reader keeps
// readable slack behind every range it hands out.
std::uint64_t Decode(unsigned code, std::uint64_t previous, const std::uint8_t* payload) {
  const std::uint64_t raw = FileReader::LoadLittleEndian<std::uint64_t>(payload) & kPayloadMask[code];
  return (previous & kKeepPrevious[code]) + ((raw ^ kNegate[code]) - kNegate[code]) + kIncrement[code];
}

}  // namespace

bool DatabaseFile::ReadFormat() {
  std::int32_t format = 0;
  return reader.ReadInteger(format) && format == kFormat;
}

bool DatabaseFile::ReadVersion(std::int32_t (&version)[4]) {
  for (std::int32_t& part : version)
    if (!reader.ReadInteger(part)) return false;
  return true;
}

bool DatabaseFile::ReadModuleName(std::string& name) {
  std::int32_t length = 0;
  if (!reader.ReadInteger(length) || length < 0 || length > kLongestModuleName) return false;
  name.clear();
  if (length == 0) return true;
  const std::uint8_t* bytes = reader.Take(static_cast<std::size_t>(length));
  if (bytes == nullptr) return false;
  name.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  return true;
}

bool DatabaseFile::ReadPointerSizeAndEntryCount(std::int32_t& unit, std::int32_t& entryCount) {
  if (!reader.ReadInteger(unit) || !reader.ReadInteger(entryCount)) return false;
  pointerSize = unit;
  return true;
}

bool DatabaseFile::ReadEntries(std::int32_t count, KeyValueArray& entries) {
  entries.clear();
  if (count <= 0) return true;
  // Every entry takes at least its type byte.
  entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), reader.RemainingBytes())));
  std::uint64_t id = 0;
  std::uint64_t offset = 0;
  for (std::int32_t index = 0; index < count; ++index) {
    std::uint8_t type = 0;
    if (!reader.ReadInteger(type)) return false;
    const unsigned idCoding = type & kIdCodingMask;
    const unsigned offsetCoding = (type >> kOffsetCodingShift) & kOffsetCodingMask;
    if (idCoding >= kCodings) return false;
    const std::size_t idBytes = kPayloadBytes[idCoding];
    const std::uint8_t* payload = reader.Take(idBytes + kPayloadBytes[offsetCoding]);
    if (payload == nullptr) return false;
    id = Decode(idCoding, id, payload);
    if ((type & kScaledOffsetBit) == 0) {
      offset = Decode(offsetCoding, offset, payload + idBytes);
    } else {
      // Counted in units of the pointer size: the previous offset as a unit count, then back to bytes.
      if (pointerSize == 0) return false;
      const auto unit = static_cast<std::uint64_t>(static_cast<std::int64_t>(pointerSize));
      offset = Decode(offsetCoding, offset / unit, payload + idBytes) * unit;
    }
    entries.push_back(KeyValue{id, offset});
  }
  return true;
}

}  // namespace Offsets
