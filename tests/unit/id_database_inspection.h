#pragma once
// What the address database tests share: a look at the state no operation exposes, and loading a
// database from bytes through the file the plugin reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"

namespace Offsets {

struct IdDatabaseInspection {
  static const FlatMap& IdToOffset(const IdDatabase& database) { return database.idToOffset; }
  static const FlatMap& OffsetToId(const IdDatabase& database) { return database.offsetToId; }
  static const std::int32_t* GameVersion(const IdDatabase& database) { return database.gameVersion; }
  static const char* VersionText(const IdDatabase& database) { return database.versionText; }
  static const std::string& ModuleName(const IdDatabase& database) { return database.moduleName; }
  static void* ModuleBase(const IdDatabase& database) { return database.moduleBase; }
};

// For readable failure messages.
inline void PrintTo(const KeyValue& entry, std::ostream* out) { *out << "(" << entry.key << ", " << entry.value << ")"; }

}  // namespace Offsets

namespace database_test {

using Inspect = Offsets::IdDatabaseInspection;

// `size` bytes of `value`, least significant first, as the file stores integers.
inline std::string LittleEndian(std::uint64_t value, int size) {
  std::string bytes;
  for (int index = 0; index < size; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
  return bytes;
}

// Writes `bytes` as the database of runtime 1.5.97.0 and loads it.
inline bool LoadBytes(Offsets::IdDatabase& database, const std::string& bytes) {
  sim::WriteFile(sim::AddressDatabasePath(), bytes);
  return database.LoadFile(1, 5, 97, 0);
}

inline bool Load(Offsets::IdDatabase& database, const sim::AddressDatabaseWriter& writer) {
  return LoadBytes(database, writer.Bytes());
}

// The state of a failed load.
inline void ExpectEmpty(const Offsets::IdDatabase& database) {
  EXPECT_TRUE(Inspect::IdToOffset(database).empty());
  EXPECT_TRUE(Inspect::OffsetToId(database).empty());
  EXPECT_EQ(Inspect::ModuleBase(database), nullptr);
  EXPECT_TRUE(Inspect::ModuleName(database).empty());
  for (int part = 0; part < 4; ++part) EXPECT_EQ(Inspect::GameVersion(database)[part], 0);
}

}  // namespace database_test
