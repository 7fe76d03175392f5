#pragma once
// The game's interned-string handle: a pointer to the game's one copy of a text, made by the game's own
// string constructor, so that equal texts are one pointer (the game compares node and menu names so).
// Without that constructor a handle stays empty.

namespace StringCache {

class Ref {
 public:
  Ref() = default;
  explicit Ref(const char* text);

  // The handle's text; the empty text for a handle that holds none.
  const char* Data() const { return data != nullptr ? data : ""; }

  // Points the handle at the game's copy of `text` through the game's own routine, the one that sets
  // the script machine's string values; the text may be null. Without the routine the handle stays as
  // it was.
  void Set(const char* text);

 private:
  const char* data = nullptr;
};
static_assert(sizeof(Ref) == 8, "the game hands these out and takes them by value");

}  // namespace StringCache
