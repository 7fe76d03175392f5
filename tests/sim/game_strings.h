#pragma once
// The game's table of interned strings and its constructor of a string handle, which the plugin calls
// for every node, menu and result name it makes.

#include <cstdint>
#include <string>

namespace sim {

inline constexpr std::uint64_t kInternedStringConstructorId = 67819;

class GameStrings {
 public:
  // The game's constructor (handle, text): the handle then points at the table's copy of the text.
  static void* ConstructorFunction();
};

}  // namespace sim
