/*
 * An address database that holds nothing: loading reports failure and every ID resolves to a null
 * address.
 */
#include "offsets.h"

namespace Offsets {

IdDatabase& GetDatabase() {
  static IdDatabase database;
  return database;
}

bool LoadForRunningGame() { return GetDatabase().LoadRunningVersion(); }

bool IdDatabase::LoadRunningVersion() { return false; }
void* IdDatabase::AddressOf(std::uint64_t) const { return nullptr; }

}  // namespace Offsets
