#pragma once
// The script machine's value record: a type code and eight bytes of data. The machine hands a native
// its arguments and takes its result in these.

#include <cstddef>
#include <cstdint>

#include "offsets/lazy_address.h"

struct GameScriptValue {
  // The codes of the plain types; arrays and script classes have others, which the natives never meet.
  enum Type : std::uint64_t {
    kNone = 0,
    kObject = 1,
    kString = 2,
    kInt = 3,
    kFloat = 4,
    kBool = 5,
  };

  std::uint64_t type;
  union {
    std::int32_t i;
    std::uint32_t u;
    float f;
    std::uint8_t b;  // a Bool: 0 or 1, read as any byte other than 0
    // An interned string handle: the game's one copy of the text.
    const char* string;
  } data;

  // Releases what the value holds (a string's count, an object's); every store into a value that may
  // hold something comes after it. The ID is inferred.
  static constexpr Offsets::KitOffset kReleaseOffset{0x1236D10, 97508};
};
static_assert(offsetof(GameScriptValue, data) == 0x08);
static_assert(sizeof(GameScriptValue) == 0x10);

using GameScriptValueReleaseRoutine = void (*)(GameScriptValue* value);
inline const Offsets::LazyAddress<GameScriptValueReleaseRoutine> GameScriptValueRelease{
    GameScriptValue::kReleaseOffset};
