#include "kit/string_cache.h"

#include <mutex>

#include "log.h"
#include "offsets/lazy_address.h"

namespace StringCache {

namespace {

// The game's constructor of an interned string (this, text).
using GameConstructor = Ref* (*)(Ref* self, const char* text);
constexpr Offsets::KitOffset kGameConstructorOffset{0xC28BF0, 67819};
// The game's (this, text): the handle let go of what it held and takes the text's copy.
using GameSet = Ref* (*)(Ref* self, const char* text);
constexpr Offsets::KitOffset kGameSetOffset{0xC28D60, 67823};

// A copy of our own would never be the game's pointer, and the game compares names by pointer: an
// empty handle at least says what it is. Said once, not for every name.
void ReportMissingConstructor() {
  static std::once_flag reported;
  std::call_once(reported, [] {
    LogError("The game's string constructor is missing from the address database: names that the plugin makes "
             "stay empty.");
  });
}

}  // namespace

Ref::Ref(const char* text) {
  const auto construct = reinterpret_cast<GameConstructor>(*Offsets::MemberFunctionAddress<kGameConstructorOffset>());
  if (construct == nullptr) {
    ReportMissingConstructor();
    return;
  }
  construct(this, text != nullptr ? text : "");
}

void Ref::Set(const char* text) {
  const auto set = reinterpret_cast<GameSet>(*Offsets::MemberFunctionAddress<kGameSetOffset>());
  if (set != nullptr) set(this, text);
}

}  // namespace StringCache
