#include "game/game_menu_manager.h"

#include "offsets/lazy_address.h"

namespace {

const Offsets::LazyAddress<GameMenuManager::NameHashRoutine> nameHash(GameMenuManager::kNameHashOffset);

}  // namespace

// The chain walk stops at the sentinel, and at a null link too: a table the game is still filling
// never sends the walk through memory that is no entry.
GameMenu* GameMenuManager::FindMenu(const StringCache::Ref& name) const {
  const GameMenuManager::NameHashRoutine hash = nameHash.Get();
  if (name.Empty() || hash == nullptr || menuTable.entries == nullptr || menuTable.capacity == 0) return nullptr;
  const auto key = reinterpret_cast<std::uint64_t>(name.Data());
  std::uint32_t value = 0;
  hash(&value, key);
  const GameMenuTableEntry* entry = &menuTable.entries[value & (menuTable.capacity - 1)];
  if (entry->next == nullptr) return nullptr;
  while (entry != nullptr && entry != menuTable.sentinel) {
    if (reinterpret_cast<std::uint64_t>(entry->name) == key) return entry->menu;
    entry = entry->next;
  }
  return nullptr;
}
