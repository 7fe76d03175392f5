// Any bytes as the address database of the running game, loaded through the plugin's own start-up
// call. Property: the load succeeds exactly when the bytes decode as a whole by the file's layout, read
// here the plain way (one field at a time, a std::map for the result); after a success every ID has
// the offset of its last entry and its address counts from the module the file names, and the
// listing holds exactly those pairs; after a failure the database is empty. The sanitizers guard
// every read of the file's buffer.
#include <cinttypes>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "fuzz_game.h"
#include "offsets/address_database.h"
#include "platform/platform.h"
#include "sim/address_database_writer.h"

namespace {

struct Database {
  std::string moduleName;
  std::map<std::uint64_t, std::uint64_t> idToOffset;
};

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  // The next `count` bytes as an unsigned little-endian number; nothing when the file ends first.
  std::optional<std::uint64_t> Unsigned(std::size_t count) {
    if (size - position < count) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < count; ++index) value |= std::uint64_t{data[position + index]} << (8 * index);
    position += count;
    return value;
  }
  std::optional<std::int32_t> Int32() {
    const auto value = Unsigned(4);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
  }
  std::optional<std::string> Text(std::size_t count) {
    if (size - position < count) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(data + position), count);
    position += count;
    return text;
  }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

// One coded value after `previous`; nothing for a code the format lacks or a file that ends first.
std::optional<std::uint64_t> DecodeValue(unsigned code, std::uint64_t previous, Bytes& bytes) {
  std::optional<std::uint64_t> payload;
  switch (code) {
    case 0: return bytes.Unsigned(8);
    case 1: return previous + 1;
    case 2: return (payload = bytes.Unsigned(1)) ? std::optional(previous + *payload) : std::nullopt;
    case 3: return (payload = bytes.Unsigned(1)) ? std::optional(previous - *payload) : std::nullopt;
    case 4: return (payload = bytes.Unsigned(2)) ? std::optional(previous + *payload) : std::nullopt;
    case 5: return (payload = bytes.Unsigned(2)) ? std::optional(previous - *payload) : std::nullopt;
    case 6: return bytes.Unsigned(2);
    case 7: return bytes.Unsigned(4);
    default: return std::nullopt;
  }
}

std::optional<Database> Decode(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const auto format = bytes.Int32();
  if (!format || *format != 1) return std::nullopt;
  for (int part = 0; part < 4; ++part)
    if (!bytes.Int32()) return std::nullopt;
  const auto nameLength = bytes.Int32();
  if (!nameLength || *nameLength < 0 || *nameLength > 0xFFFF) return std::nullopt;
  Database database;
  const auto name = bytes.Text(static_cast<std::size_t>(*nameLength));
  if (!name) return std::nullopt;
  database.moduleName = *name;
  const auto pointerSize = bytes.Int32();
  const auto count = bytes.Int32();
  if (!pointerSize || !count) return std::nullopt;
  const auto unit = static_cast<std::uint64_t>(static_cast<std::int64_t>(*pointerSize));
  std::uint64_t id = 0;
  std::uint64_t offset = 0;
  for (std::int32_t index = 0; index < *count; ++index) {
    const auto type = bytes.Unsigned(1);
    if (!type) return std::nullopt;
    const auto nextId = DecodeValue(*type & 0x0F, id, bytes);
    if (!nextId) return std::nullopt;
    const bool scaled = (*type & 0x80) != 0;
    if (scaled && unit == 0) return std::nullopt;
    const auto coded = DecodeValue((*type >> 4) & 0x07, scaled ? offset / unit : offset, bytes);
    if (!coded) return std::nullopt;
    id = *nextId;
    offset = scaled ? *coded * unit : *coded;
    database.idToOffset[id] = offset;
  }
  return database;
}

std::string Listing(const std::map<std::uint64_t, std::uint64_t>& idToOffset) {
  std::string listing;
  char line[64];
  for (const auto& [id, offset] : idToOffset) {
    std::snprintf(line, sizeof line, "%" PRIu64 "\t%" PRIx64 "\n", id, offset);
    listing += line;
  }
  return listing;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterGameFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::WriteFile(sim::AddressDatabasePath(), std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<Database> expected = Decode(data, size);
  Offsets::IdDatabase& database = Offsets::GetDatabase();
  FUZZ_CHECK(Offsets::LoadForRunningGame() == expected.has_value());

  FUZZ_CHECK(database.WriteListing("listing.txt"));
  FUZZ_CHECK(fuzz::ReadFile("listing.txt") == (expected ? Listing(expected->idToOffset) : ""));
  std::uint64_t offset = 0;
  if (!expected) {
    FUZZ_CHECK(!database.OffsetOf(0, offset) && database.AddressOf(0) == nullptr);
    return 0;
  }
  const std::string& name = expected->moduleName;
  // The platform's own look-up: a name with a NUL in it names what comes before the NUL.
  const auto base = reinterpret_cast<std::uintptr_t>(name.empty() ? Platform::MainModuleBase()
                                                                  : Platform::ModuleBase(name.c_str()));
  for (const auto& [id, expectedOffset] : expected->idToOffset) {
    FUZZ_CHECK(database.OffsetOf(id, offset) && offset == expectedOffset);
    const auto address = reinterpret_cast<std::uintptr_t>(database.AddressOf(id));
    FUZZ_CHECK(address == (base == 0 ? 0 : base + expectedOffset));
  }
  return 0;
}
