#pragma once
// The game address database: for the running game version, the module-relative offset of every
// stable numeric ID, and from it the address of each game function and global.

#include <cstdint>
#include <string>

#include "offsets/flat_map.h"

namespace Offsets {

class IdDatabase {
 public:
  bool LoadRunningVersion();
  static bool ReadRunningVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& revision,
                                 std::int32_t& build);
  bool LoadFile(std::int32_t major, std::int32_t minor, std::int32_t revision, std::int32_t build);
  void Reset();
  bool OffsetOf(std::uint64_t id, std::uint64_t& offset) const;
  void* AddressOf(std::uint64_t id) const;
  bool WriteListing(const char* path) const;

 private:
  // What a test reads of the state that no operation exposes.
  friend struct IdDatabaseInspection;

  bool ReadDatabaseFile(std::int32_t major, std::int32_t minor, std::int32_t revision, std::int32_t build);

  FlatMap idToOffset;
  FlatMap offsetToId;
  std::int32_t gameVersion[4] = {};
  char versionText[64] = {};
  std::string moduleName;
  void* moduleBase = nullptr;
};

IdDatabase& GetDatabase();
bool LoadForRunningGame();
bool ParseVersionText(const char* text, std::int32_t& major, std::int32_t& minor, std::int32_t& revision,
                      std::int32_t& build);
std::uint64_t OffsetOfId(std::uint64_t id);
void LoadFixedVersionAndList();

template <class T>
T AddressOfId(std::uint64_t id) {
  return reinterpret_cast<T>(GetDatabase().AddressOf(id));
}

}  // namespace Offsets
