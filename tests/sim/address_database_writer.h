#pragma once
// Writes real address database files, as the game's database files are laid out, so the plugin loads
// them exactly as it would in the game. Typical use in a test that runs in a ScratchDirectory:
//
//   sim::AddressDatabaseWriter db;
//   db.Place(75446, &SimulatedRenderShutdown);  // the plugin finds this function under ID 75446
//   db.Write();                                 // Data/SKSE/Plugins/version-1-5-97-0.bin
//
// Each entry is coded against the one before it, as in the real files: by default with the shortest
// coding that represents it, or with the codings a test names. The header fields can be set to any
// value, and an entry can be given as raw bytes, for malformed files; Bytes() gives the whole file
// for cutting it short or corrupting it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// How an ID or an offset is coded: the numbers are the codes stored in the file.
enum class Coding : std::uint8_t {
  Absolute64 = 0,
  Next = 1,  // previous + 1
  Plus8 = 2,
  Minus8 = 3,
  Plus16 = 4,
  Minus16 = 5,
  Absolute16 = 6,
  Absolute32 = 7,
  Shortest = 0xFF,  // the writer picks the shortest coding that represents the value
};

// Whether an offset is stored in units of the header's pointer size.
enum class Scaling : std::uint8_t { Bytes, PointerUnits, Shortest };

// "Data/SKSE/Plugins/version-<major>-<minor>-<revision>-<build>.bin" below the current directory: the
// file the plugin reads for that running version.
std::filesystem::path AddressDatabasePath(std::int32_t major = 1, std::int32_t minor = 5, std::int32_t revision = 97,
                                          std::int32_t build = 0);

class AddressDatabaseWriter {
 public:
  // Format 1, version 1.5.97.0, no module name (offsets count from the main executable), pointer size 8,
  // and the entry count of the entries added.
  AddressDatabaseWriter();

  AddressDatabaseWriter& SetFormat(std::int32_t format);
  AddressDatabaseWriter& SetVersion(std::int32_t major, std::int32_t minor, std::int32_t revision, std::int32_t build);
  AddressDatabaseWriter& SetModuleName(const std::string& name);
  // Stores this length instead of the name's own (the name's bytes are written as they are).
  AddressDatabaseWriter& SetModuleNameLength(std::int32_t length);
  AddressDatabaseWriter& SetPointerSize(std::int32_t pointerSize);
  // Stores this count instead of the number of entries added.
  AddressDatabaseWriter& SetEntryCount(std::int32_t count);

  // An entry coded against the previous one. A coding that cannot represent the value is a mistake in
  // the test and throws std::invalid_argument.
  AddressDatabaseWriter& Add(std::uint64_t id, std::uint64_t offset, Coding idCoding = Coding::Shortest,
                             Coding offsetCoding = Coding::Shortest, Scaling scaling = Scaling::Shortest);
  // An entry placing `id` at an address of this process: the offset from the main executable's base
  // (wrapping when the address lies below it).
  AddressDatabaseWriter& Place(std::uint64_t id, const void* address);
  // Functions as well as objects.
  template <class Target>
  AddressDatabaseWriter& Place(std::uint64_t id, Target* target) {
    return Place(id, reinterpret_cast<const void*>(target));
  }
  // One entry's bytes exactly as given (type byte and payloads, malformed or cut short if need be). It
  // counts as an entry, but the next entry is still coded against the last one added by value.
  AddressDatabaseWriter& AddRawEntry(const std::string& bytes);

  // The whole file.
  std::string Bytes() const;
  // Writes the file (creating its folders) and returns its path.
  std::filesystem::path Write() const;
  std::filesystem::path Write(const std::filesystem::path& path) const;

 private:
  std::int32_t format = 1;
  std::int32_t version[4] = {1, 5, 97, 0};
  std::string moduleName;
  std::optional<std::int32_t> moduleNameLength;  // unset: the name's own length
  std::int32_t pointerSize = 8;
  std::optional<std::int32_t> entryCount;  // unset: the entries added
  std::int32_t entriesAdded = 0;
  std::uint64_t previousId = 0;
  std::uint64_t previousOffset = 0;
  std::string entryBytes;
};

}  // namespace sim
