#pragma once
// The game's menus: the menu manager with its table of menus by name, the table of the interface's
// menu names, and a menu with the movie view it shows.
//
// The manager's table is a hash table of entries chained towards a sentinel, keyed by the name
// handle's pointer (names are interned) and hashed by the game's own routine. Its layout is the one the
// host's look-up of a menu by name reads; it has not been checked against the game's executable.

#include <cstddef>
#include <cstdint>

#include "kit/string_cache.h"
#include "offsets/kit_offset.h"

struct GameMovieView;

struct GameMenu {
  std::uint8_t unknown00[0x10];
  GameMovieView* movieView;  // null possible
};
static_assert(offsetof(GameMenu, movieView) == 0x10);

struct GameMenuTableEntry {
  const char* name;  // the key: an interned name handle's pointer
  GameMenu* menu;    // null while the menu is not open
  void* create;
  GameMenuTableEntry* next;  // null: an unused entry; the table's sentinel: the chain's end
};
static_assert(sizeof(GameMenuTableEntry) == 0x20);

struct GameMenuTable {
  std::uint32_t unknown00;
  std::uint32_t capacity;  // entries, a power of two
  std::uint32_t freeCount;
  std::uint32_t freeIndex;
  const GameMenuTableEntry* sentinel;
  std::uint64_t unknown18;
  GameMenuTableEntry* entries;
};
static_assert(offsetof(GameMenuTable, capacity) == 0x04);
static_assert(offsetof(GameMenuTable, sentinel) == 0x10);
static_assert(offsetof(GameMenuTable, entries) == 0x20);

struct GameMenuManager {
  std::uint8_t unknown00[0xA8];
  GameMenuTable menuTable;

  // The game's variable holding the manager, and the hash of a name handle's pointer that its table
  // is keyed by: (out hash, key).
  static constexpr Offsets::KitOffset kSingletonOffset{0x1EBEB20, 514178};
  static constexpr Offsets::KitOffset kNameHashOffset{0xC06570, 66964};
  using NameHashRoutine = void (*)(std::uint32_t* hash, std::uint64_t key);

  // Null until the game has made it.
  static GameMenuManager* Get();
  // The open menu of that name; null when the name holds no text, the table lacks it, the menu is not
  // open or the game's hash routine is missing.
  GameMenu* FindMenu(const StringCache::Ref& name) const;
};
static_assert(offsetof(GameMenuManager, menuTable) == 0xA8);

// The interface's menu names, as the game interned them.
struct GameUIStrings {
  std::uint8_t unknown00[0xA0];
  StringCache::Ref hudMenu;

  static constexpr Offsets::KitOffset kSingletonOffset{0x1EC0A78, 514286};
  static GameUIStrings* Get();
};
static_assert(offsetof(GameUIStrings, hudMenu) == 0xA0);
