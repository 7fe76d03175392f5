#pragma once
// The game's table of interned strings and its constructor of a string handle, which the plugin calls
// for every node, menu and result name it makes. Game threads intern at once, so the table is locked.

#include <cstdint>
#include <string_view>

namespace sim {

inline constexpr std::uint64_t kInternedStringConstructorId = 67819;
inline constexpr std::uint64_t kInternedStringSetId = 67823;

class GameStrings {
 public:
  // The game's constructor (handle, text): the handle then points at the table's copy of the text.
  static void* ConstructorFunction();
  // The game's set (handle, text), which the script machine's string values are set with: the handle
  // then points at the table's copy, or holds nothing for a null text.
  static void* SetFunction();
  // The table's one copy of a text: what the game compares a handle's pointer with.
  static const char* Intern(std::string_view text);
};

}  // namespace sim
