#pragma once
// The binary address database file of one game version: the header fields in the order they are
// stored, then the entries with their delta codings. Each Read call reads the next field; a false
// return means the file is malformed or ends too early, and the file is of no further use.

#include <cstdint>
#include <filesystem>
#include <string>

#include "offsets/file_reader.h"
#include "offsets/key_value.h"

namespace Offsets {

class DatabaseFile {
 public:
  bool Open(const std::filesystem::path& path) { return reader.Open(path); }

  // True when the format number is the one this reader understands.
  bool ReadFormat();
  bool ReadVersion(std::int32_t (&version)[4]);
  // Empty when the file names no module (the offsets then count from the main executable).
  bool ReadModuleName(std::string& name);
  // Also sets the unit of the scaled offsets in the entries.
  bool ReadPointerSizeAndEntryCount(std::int32_t& pointerSize, std::int32_t& entryCount);
  // `count` entries (none when it is 0 or below) as (ID, offset) in file order, each decoded against
  // the one before it. Reserves no more than the rest of the file can hold, whatever the count claims.
  bool ReadEntries(std::int32_t count, KeyValueArray& entries);

 private:
  FileReader reader;
  std::int32_t pointerSize = 0;
};

}  // namespace Offsets
