/*
 * Loads the ID database file of one game version and turns IDs into offsets and addresses. One
 * shared IdDatabase, built on first use, serves the free functions. A load goes from the version
 * numbers to a file name, then through the file's header to the entries, from which both maps are
 * built. A load must succeed before lookups can: until then the maps are empty and the module base
 * is null.
 */
#include "offsets/address_database.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "dialogs.h"
#include "offsets/database_file.h"
#include "offsets/database_maps.h"
#include "platform/platform.h"

namespace Offsets {

IdDatabase& GetDatabase() {
  static IdDatabase database;
  return database;
}

bool LoadForRunningGame() { return GetDatabase().LoadRunningVersion(); }

// An unknown ID gives 0, because OffsetOf leaves its output untouched on a miss.
std::uint64_t OffsetOfId(std::uint64_t id) {
  std::uint64_t offset = 0;
  GetDatabase().OffsetOf(id, offset);
  return offset;
}

void LoadFixedVersionAndList() {
  IdDatabase& database = GetDatabase();
  if (!database.LoadFile(1, 5, 97, 0)) FailFatally("Failed to load offset database.");
  database.WriteListing("offsets.txt");
}

bool IdDatabase::LoadRunningVersion() {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t revision = 0;
  std::int32_t build = 0;
  if (!ReadRunningVersion(major, minor, revision, build)) return false;
  return LoadFile(major, minor, revision, build);
}

bool IdDatabase::LoadFile(std::int32_t major, std::int32_t minor, std::int32_t revision, std::int32_t build) {
  Reset();
  if (ReadDatabaseFile(major, minor, revision, build)) return true;
  // A read can fail after the version, module name and base were already set; clearing again keeps
  // a failed load from leaving them behind.
  Reset();
  return false;
}

bool IdDatabase::ReadDatabaseFile(std::int32_t major, std::int32_t minor, std::int32_t revision,
                                  std::int32_t build) {
  char path[256];
  // Four numbers of at most 11 characters each keep the path well within the buffer.
  std::snprintf(path, sizeof path, "Data\\SKSE\\Plugins\\version-%d-%d-%d-%d.bin", major, minor, revision, build);
  DatabaseFile file;
  if (!file.Open(Platform::PathFromText(path))) return false;
  if (!file.ReadFormat()) return false;
  // From here on the version is the one stated in the file, not the one asked for.
  if (!file.ReadVersion(gameVersion)) return false;
  std::snprintf(versionText, sizeof versionText, "%d.%d.%d.%d", gameVersion[0], gameVersion[1], gameVersion[2],
                gameVersion[3]);
  if (!file.ReadModuleName(moduleName)) return false;
  // An empty module name stands for the game's main module.
  moduleBase = moduleName.empty() ? Platform::MainModuleBase() : Platform::ModuleBase(moduleName.c_str());

  std::int32_t pointerSize = 0;
  std::int32_t entryCount = 0;
  if (!file.ReadPointerSizeAndEntryCount(pointerSize, entryCount)) return false;
  KeyValueArray entries;
  if (!file.ReadEntries(entryCount, entries)) return false;
  BuildDatabaseMaps(std::move(entries), idToOffset, offsetToId);
  return true;
}

void IdDatabase::Reset() {
  idToOffset.Clear();
  offsetToId.Clear();
  for (std::int32_t& part : gameVersion) part = 0;
  moduleName.clear();
  moduleBase = nullptr;
}

bool IdDatabase::OffsetOf(std::uint64_t id, std::uint64_t& offset) const {
  const std::uint64_t* found = idToOffset.Find(id);
  if (found == nullptr) return false;
  offset = *found;
  return true;
}

void* IdDatabase::AddressOf(std::uint64_t id) const {
  if (moduleBase == nullptr) return nullptr;
  std::uint64_t offset = 0;
  if (!OffsetOf(id, offset)) return nullptr;
  // Offsets are relative to the module: base 0x140000000 and offset 0x1000 give 0x140001000.
  return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(moduleBase) + static_cast<std::uintptr_t>(offset));
}

bool IdDatabase::WriteListing(const char* path) const {
  std::FILE* listing = Platform::OpenFile(Platform::PathFromText(path), "w");
  if (listing == nullptr) return false;
  // One line per ID: the ID in decimal, a tab, the offset in hexadecimal.
  for (const auto& [id, offset] : idToOffset) std::fprintf(listing, "%" PRIu64 "\t%" PRIx64 "\n", id, offset);
  // A listing that did not reach the disk whole is not a listing.
  const bool written = std::ferror(listing) == 0;
  // Closing writes out what is still buffered, so it can fail too. It stands first so that the
  // file is closed even after a write error.
  return std::fclose(listing) == 0 && written;
}

}  // namespace Offsets
