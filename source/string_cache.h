#pragma once
// The game's interned-string handle. Until the game's own string table is reachable this stand-in owns
// a plain copy of its text; the configuration code only makes handles from texts and reads them back.

#include <string>

namespace StringCache {

class Ref {
 public:
  Ref() = default;
  explicit Ref(const char* value) : text(value) {}

  // The handle's text; the empty text for a handle that holds none.
  const char* Data() const { return text.c_str(); }

 private:
  std::string text;
};

}  // namespace StringCache
