/*
 * Builds an address database in memory and writes it to disk. Add codes an ID and an offset
 * against the pair before them and appends a type byte and the two payloads to entryBytes; Bytes
 * later puts the header in front of them. Most header setters therefore work at any time before
 * Bytes, but Add also scales offsets by the pointer size, so SetPointerSize belongs before the
 * entries it should affect.
 */
#include "sim/address_database_writer.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "sim/scratch_directory.h"
#include "sim/system.h"

namespace sim {

namespace {

// Payload bytes, indexed by codes 0 to 7: Next stores nothing, Absolute64 all eight bytes.
// Shortest (0xFF) lies outside the table, so a CodedValue must carry a concrete code before Size()
// is called.
constexpr std::array<std::size_t, 8> kPayloadSize = {8, 0, 1, 1, 2, 2, 2, 4};
// Shortest first, so the first coding that fits is the shortest.
constexpr std::array<Coding, 8> kCodingsByLength = {Coding::Next,       Coding::Plus8,      Coding::Minus8,
                                                    Coding::Plus16,     Coding::Minus16,    Coding::Absolute16,
                                                    Coding::Absolute32, Coding::Absolute64};
// The offset's code fills bits 4 to 6 of the type byte, which leaves the top bit for this flag.
constexpr std::uint8_t kScaledOffsetBit = 0x80;

struct CodedValue {
  std::uint8_t code = 0;
  std::uint64_t payload = 0;
  std::size_t Size() const { return kPayloadSize[code]; }
};

// The payload that makes `coding` decode to `value` after `previous`, if it can.
std::optional<CodedValue> Encode(Coding coding, std::uint64_t previous, std::uint64_t value) {
  // Both differences wrap modulo 2^64, so a step in the wrong direction comes out huge and fails
  // the range checks. From 100 to 90, `down` is 10 and fits Minus8, while `up` is 2^64 - 10 and
  // fits no Plus coding.
  const std::uint64_t up = value - previous;
  const std::uint64_t down = previous - value;
  const auto code = static_cast<std::uint8_t>(coding);
  switch (coding) {
    case Coding::Absolute64:
      return CodedValue{code, value};
    case Coding::Next:
      if (up == 1) return CodedValue{code, 0};
      break;
    case Coding::Plus8:
      if (up <= 0xFF) return CodedValue{code, up};
      break;
    case Coding::Minus8:
      if (down <= 0xFF) return CodedValue{code, down};
      break;
    case Coding::Plus16:
      if (up <= 0xFFFF) return CodedValue{code, up};
      break;
    case Coding::Minus16:
      if (down <= 0xFFFF) return CodedValue{code, down};
      break;
    case Coding::Absolute16:
      if (value <= 0xFFFF) return CodedValue{code, value};
      break;
    case Coding::Absolute32:
      if (value <= 0xFFFFFFFF) return CodedValue{code, value};
      break;
    case Coding::Shortest:
      // The candidates are all concrete codings, so the recursion is one level deep, and
      // Absolute64 at the end takes any value. After 10, the value 11 becomes Next without a
      // payload, and 300 becomes Plus16 with payload 290.
      for (const Coding candidate : kCodingsByLength)
        if (auto coded = Encode(candidate, previous, value)) return coded;
      break;
  }
  return std::nullopt;
}

struct CodedOffset {
  CodedValue value;
  bool scaled = false;
};

std::optional<CodedOffset> EncodeOffset(Coding coding, Scaling scaling, std::int32_t pointerSize,
                                        std::uint64_t previous, std::uint64_t offset) {
  std::optional<CodedOffset> inBytes;
  if (scaling != Scaling::PointerUnits)
    if (auto coded = Encode(coding, previous, offset)) inBytes = CodedOffset{*coded, false};
  std::optional<CodedOffset> inUnits;
  // Widening through int64 keeps the sign, so a negative pointer size becomes a huge unit; zero is
  // stopped below before it can reach the modulo.
  const auto unit = static_cast<std::uint64_t>(static_cast<std::int64_t>(pointerSize));
  // Only the new offset has to be a multiple of the unit; the previous one is rounded down. With
  // pointer size 8, going from 0x1000 to 0x1400 takes Plus16 in bytes, but in units it is 0x200 to
  // 0x280, which fits Plus8 and saves a byte.
  if (scaling != Scaling::Bytes && unit != 0 && offset % unit == 0)
    if (auto coded = Encode(coding, previous / unit, offset / unit)) inUnits = CodedOffset{*coded, true};
  // Units win only when strictly shorter; a tie stays in bytes.
  if (inBytes && inUnits) return inUnits->value.Size() < inBytes->value.Size() ? inUnits : inBytes;
  return inBytes ? inBytes : inUnits;
}

void AppendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t size) {
  for (std::size_t index = 0; index < size; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}

void AppendInt32(std::string& bytes, std::int32_t value) {
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(value), 4);
}

}  // namespace

std::filesystem::path AddressDatabasePath(std::int32_t major, std::int32_t minor, std::int32_t revision,
                                          std::int32_t build) {
  char name[96];
  // Each number takes at most 11 characters with its sign, so the longest name has 59 and fits the
  // buffer.
  std::snprintf(name, sizeof name, "version-%d-%d-%d-%d.bin", major, minor, revision, build);
  return std::filesystem::current_path() / "Data" / "SKSE" / "Plugins" / name;
}

AddressDatabaseWriter::AddressDatabaseWriter() = default;

AddressDatabaseWriter& AddressDatabaseWriter::SetFormat(std::int32_t value) {
  format = value;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::SetVersion(std::int32_t major, std::int32_t minor,
                                                         std::int32_t revision, std::int32_t build) {
  version[0] = major;
  version[1] = minor;
  version[2] = revision;
  version[3] = build;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::SetModuleName(const std::string& name) {
  moduleName = name;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::SetModuleNameLength(std::int32_t length) {
  moduleNameLength = length;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::SetPointerSize(std::int32_t value) {
  pointerSize = value;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::SetEntryCount(std::int32_t count) {
  entryCount = count;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::Add(std::uint64_t id, std::uint64_t offset, Coding idCoding,
                                                  Coding offsetCoding, Scaling scaling) {
  // Both values are coded before anything is appended, so a throw leaves the writer as it was.
  const std::optional<CodedValue> codedId = Encode(idCoding, previousId, id);
  const std::optional<CodedOffset> codedOffset = EncodeOffset(offsetCoding, scaling, pointerSize, previousOffset, offset);
  if (!codedId || !codedOffset)
    throw std::invalid_argument("the chosen coding cannot represent entry " + std::to_string(id));
  // ID code in the low bits, offset code four bits up, scaling flag on top: Next (1) with a scaled
  // Plus8 (2) gives 0x01 | 0x20 | 0x80 = 0xA1.
  const auto type = static_cast<std::uint8_t>(codedId->code | (codedOffset->value.code << 4) |
                                              (codedOffset->scaled ? kScaledOffsetBit : 0));
  entryBytes.push_back(static_cast<char>(type));
  AppendLittleEndian(entryBytes, codedId->payload, codedId->Size());
  AppendLittleEndian(entryBytes, codedOffset->value.payload, codedOffset->value.Size());
  previousId = id;
  // Kept in bytes even when the entry was stored in units, because EncodeOffset divides it afresh
  // for each entry.
  previousOffset = offset;
  ++entriesAdded;
  return *this;
}

AddressDatabaseWriter& AddressDatabaseWriter::Place(std::uint64_t id, const void* address) {
  return Add(id, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address) - MainModuleBase()));
}

AddressDatabaseWriter& AddressDatabaseWriter::AddRawEntry(const std::string& bytes) {
  entryBytes += bytes;
  ++entriesAdded;
  return *this;
}

std::string AddressDatabaseWriter::Bytes() const {
  std::string bytes;
  AppendInt32(bytes, format);
  for (const std::int32_t part : version) AppendInt32(bytes, part);
  AppendInt32(bytes, moduleNameLength.value_or(static_cast<std::int32_t>(moduleName.size())));
  bytes += moduleName;
  AppendInt32(bytes, pointerSize);
  AppendInt32(bytes, entryCount.value_or(entriesAdded));
  return bytes + entryBytes;
}

std::filesystem::path AddressDatabaseWriter::Write() const { return Write(AddressDatabasePath()); }

std::filesystem::path AddressDatabaseWriter::Write(const std::filesystem::path& path) const {
  WriteFile(path, Bytes());
  return path;
}

}  // namespace sim
