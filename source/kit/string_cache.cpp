#include "kit/string_cache.h"

#include <set>
#include <string>

#include "offsets/lazy_address.h"

namespace StringCache {

namespace {

// The game's constructor of an interned string (this, text).
using GameConstructor = Ref* (*)(Ref* self, const char* text);
constexpr Offsets::KitOffset kGameConstructorOffset{0xC28BF0, 67819};

// Outside a running game (the plugin's own tests) there is no game string table: the plugin then keeps
// one copy of each text itself, with the same one-pointer-per-text behaviour.
const char* InternWithoutGame(const char* text) {
  static std::set<std::string, std::less<>> texts;
  return texts.emplace(text).first->c_str();
}

}  // namespace

Ref::Ref(const char* text) {
  if (text == nullptr) text = "";
  void* constructor = *Offsets::MemberFunctionAddress<kGameConstructorOffset>();
  if (constructor != nullptr)
    reinterpret_cast<GameConstructor>(constructor)(this, text);
  else
    data = InternWithoutGame(text);
}

}  // namespace StringCache
