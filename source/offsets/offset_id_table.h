#pragma once
// The host's declarations name some game globals and functions by their fixed offsets in runtime
// 1.5.97. This table maps each such offset to the stable database ID under which the address database
// lists it, so the same plugin finds them in every game version that has a database.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Offsets {

struct OffsetIdPair {
  std::uint64_t offset;  // in runtime 1.5.97
  std::uint64_t id;      // 0: an offset without an ID
};

// Ascending by offset, no offset twice: the search below relies on it, and the build checks it.
// An ID marked inferred was derived from the IDs around it, which rise with the offset, and has not
// been checked against a database of runtime 1.5.97.
inline constexpr OffsetIdPair offsetIdTable[] = {
    {0x0, 0},
    {0x1328A0, 12203},    // reference look-up by handle
    {0x1D2050, 0},
    {0x4503E0, 0},
    {0x475AA0, 0},
    {0x68A0F0, 0},
    {0x8663E0, 0},
    {0x8664C0, 0},
    {0x8667E0, 0},
    {0x867110, 0},
    {0xC02260, 66859},    // heap allocation
    {0xC02560, 66861},    // heap release
    {0xC06570, 66964},    // menu-name hash
    {0xC28BF0, 67819},    // interned-string constructor
    {0xC28D60, 67823},    // interned-string set from a text
    {0xC66580, 69270},    // world-to-screen projection
    {0x1236D10, 97508},   // script value: release its content (ID inferred)
    {0x1244970, 97745},   // script stack: page of a frame (ID inferred)
    {0x12449D0, 97746},   // script stack: argument value of a frame
    {0x1250670, 97909},   // native function: parameter name and type
    {0x1250750, 97918},   // native function: source file name
    {0x1250770, 97920},   // native function: variable name by stack index
    {0x12507F0, 97923},   // native function: call
    {0x1250C80, 97925},   // native function: constructor (ID inferred)
    {0x1250ED0, 97927},   // native function: destructor (ID inferred)
    {0x12D0450, 0},
    {0x134BDB0, 102238},  // run-time type cast
    {0x1544EA0, 0},
    {0x1EBD280, 514110},  // the game's heap
    {0x1EBEB20, 514178},  // menu manager
    {0x1EC0A78, 514286},  // interface names
    {0x2EC59B8, 514642},  // player-camera singleton
    {0x2EC5BD8, 514706},  // player-controls singleton
    {0x2F26EF8, 517014},  // player character pointer
    {0x2F4C910, 519579},  // world-to-camera matrix
    {0x58FEAB4, 0},
};

constexpr bool StrictlyAscending(const OffsetIdPair* pairs, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i)
    if (pairs[i - 1].offset >= pairs[i].offset) return false;
  return true;
}
static_assert(StrictlyAscending(offsetIdTable, std::size(offsetIdTable)), "the offset table must ascend");

// The ID listed for exactly this offset; 0 when the table has none.
template <std::size_t N>
constexpr std::uint64_t IdOfKitOffset(const OffsetIdPair (&table)[N], std::uint64_t offset) {
  std::size_t first = 0;
  std::size_t count = N;
  while (count > 0) {  // lower bound: the first pair whose offset is not below the key
    const std::size_t step = count / 2;
    if (table[first + step].offset < offset) {
      first += step + 1;
      count -= step + 1;
    } else {
      count = step;
    }
  }
  return first < N && table[first].offset == offset ? table[first].id : 0;
}

constexpr std::uint64_t IdOfKitOffset(std::uint64_t offset) { return IdOfKitOffset(offsetIdTable, offset); }

}  // namespace Offsets
