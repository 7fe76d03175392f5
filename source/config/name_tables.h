#pragma once
// The names of the two enumerations of the settings, for the in-game menu, which shows and sets them by
// name while the files keep numbers. Constant tables, sorted when the plugin is built: by value for
// value-to-name, by a 64-bit FNV-1a hash of the name for name-to-value. A look-up is a binary search
// and an equality test; it allocates nothing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "config/user_config.h"

namespace Config {

// A constant, NUL-terminated text; holds the pointer only.
class LiteralString {
 public:
  constexpr explicit LiteralString(const char* value) : text(value) {}
  constexpr const char* Data() const { return text; }
  constexpr const char* CStr() const { return text; }

 private:
  const char* text;
};

// Characters widen as signed 8-bit values, so the hash of ASCII text is the standard FNV-1a. A loop,
// not recursion: the menu can hand in a text of megabytes, and an unoptimised build would spend a stack
// frame per character on it.
constexpr std::uint64_t Fnv1a64(const char* p, std::uint64_t h) {
  for (; *p != '\0'; ++p)
    h = (h ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*p)))) * 0x100000001b3ull;
  return h;
}

constexpr std::uint64_t HashName(const char* text) { return Fnv1a64(text, 0xcbf29ce484222325ull); }

// Byte-wise order of two texts, characters compared as signed 8-bit values; a proper prefix is less.
// A loop for the same reason as the hash.
constexpr bool LiteralLess(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<signed char>(*a) < static_cast<signed char>(*b);
}

struct HashedName {
  LiteralString text;
  std::uint64_t hash;

  constexpr explicit HashedName(LiteralString name) : text(name), hash(HashName(name.Data())) {}
};

// The first of `count` entries from `first` that is not less than the key, or one past the last.
template <typename Entry, typename IsLessThanKey>
constexpr const Entry* LowerBound(const Entry* first, std::size_t count, IsLessThanKey isLessThanKey) {
  while (count > 0) {
    const std::size_t half = count / 2;
    const Entry* middle = first + half;
    if (isLessThanKey(*middle)) {
      first = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

template <typename Enum, std::size_t N>
class EnumToNameMap {
 public:
  struct Entry {
    Enum value;
    LiteralString name;
  };

  constexpr explicit EnumToNameMap(const std::array<Entry, N>& byValue) : entries(byValue) {}

  constexpr const Entry* Find(Enum value) const {
    const Entry* found = LowerBound(entries.data(), N, [value](const Entry& entry) { return Less(entry.value, value); });
    return found != End() && !Less(value, found->value) ? found : End();
  }
  constexpr const Entry* End() const { return entries.data() + N; }
  constexpr const std::array<Entry, N>& Entries() const { return entries; }

  constexpr bool IsSortedByValue() const {
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const Entry& a, const Entry& b) { return Less(a.value, b.value); });
  }

 private:
  // In the enumeration's own type: signed for the methods, unsigned 8-bit for the crosshair types.
  static constexpr bool Less(Enum a, Enum b) {
    return static_cast<std::underlying_type_t<Enum>>(a) < static_cast<std::underlying_type_t<Enum>>(b);
  }

  std::array<Entry, N> entries;
};

template <typename Enum, std::size_t N>
class NameToEnumMap {
 public:
  struct Entry {
    LiteralString name;
    Enum value;
    std::uint64_t hash;
  };

  // The same pairs as the value-to-name table, hashed and sorted while the plugin is built.
  constexpr explicit NameToEnumMap(const EnumToNameMap<Enum, N>& byValue)
      : entries(SortedByHash(byValue, std::make_index_sequence<N>())) {}

  constexpr const Entry* Find(LiteralString name) const {
    const HashedName key(name);
    const Entry* found = LowerBound(entries.data(), N, [&key](const Entry& entry) {
      return entry.hash < key.hash || (entry.hash == key.hash && LiteralLess(entry.name.Data(), key.text.Data()));
    });
    const bool keyIsLess =
        found != End() && (key.hash < found->hash ||
                           (key.hash == found->hash && LiteralLess(key.text.Data(), found->name.Data())));
    return found != End() && !keyIsLess ? found : End();
  }
  constexpr const Entry* End() const { return entries.data() + N; }
  constexpr const std::array<Entry, N>& Entries() const { return entries; }

 private:
  template <std::size_t... I>
  static constexpr std::array<Entry, N> SortedByHash(const EnumToNameMap<Enum, N>& byValue,
                                                     std::index_sequence<I...>) {
    std::array<Entry, N> sorted{Entry{byValue.Entries()[I].name, byValue.Entries()[I].value,
                                      HashName(byValue.Entries()[I].name.Data())}...};
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
      return a.hash < b.hash || (a.hash == b.hash && LiteralLess(a.name.Data(), b.name.Data()));
    });
    return sorted;
  }

  std::array<Entry, N> entries;
};

inline constexpr EnumToNameMap<ScalarMethods, 22> scalarMethodNames({{
    {ScalarMethods::linear, LiteralString("linear")},
    {ScalarMethods::quadraticEaseIn, LiteralString("quadraticEaseIn")},
    {ScalarMethods::quadraticEaseOut, LiteralString("quadraticEaseOut")},
    {ScalarMethods::quadraticEaseInOut, LiteralString("quadraticEaseInOut")},
    {ScalarMethods::cubicEaseIn, LiteralString("cubicEaseIn")},
    {ScalarMethods::cubicEaseOut, LiteralString("cubicEaseOut")},
    {ScalarMethods::cubicEaseInOut, LiteralString("cubicEaseInOut")},
    {ScalarMethods::quarticEaseIn, LiteralString("quarticEaseIn")},
    {ScalarMethods::quarticEaseOut, LiteralString("quarticEaseOut")},
    {ScalarMethods::quarticEaseInOut, LiteralString("quarticEaseInOut")},
    {ScalarMethods::quinticEaseIn, LiteralString("quinticEaseIn")},
    {ScalarMethods::quinticEaseOut, LiteralString("quinticEaseOut")},
    {ScalarMethods::quinticEaseInOut, LiteralString("quinticEaseInOut")},
    {ScalarMethods::sineEaseIn, LiteralString("sineEaseIn")},
    {ScalarMethods::sineEaseOut, LiteralString("sineEaseOut")},
    {ScalarMethods::sineEaseInOut, LiteralString("sineEaseInOut")},
    {ScalarMethods::circularEaseIn, LiteralString("circularEaseIn")},
    {ScalarMethods::circularEaseOut, LiteralString("circularEaseOut")},
    {ScalarMethods::circularEaseInOut, LiteralString("circularEaseInOut")},
    {ScalarMethods::exponentialEaseIn, LiteralString("exponentialEaseIn")},
    {ScalarMethods::exponentialEaseOut, LiteralString("exponentialEaseOut")},
    {ScalarMethods::exponentialEaseInOut, LiteralString("exponentialEaseInOut")},
}});
inline constexpr NameToEnumMap<ScalarMethods, 22> scalarMethodsByName(scalarMethodNames);

inline constexpr EnumToNameMap<CrosshairType, 2> crosshairTypeNames({{
    {CrosshairType::Skyrim, LiteralString("Skyrim")},
    {CrosshairType::Dot, LiteralString("Dot")},
}});
inline constexpr NameToEnumMap<CrosshairType, 2> crosshairTypesByName(crosshairTypeNames);

static_assert(scalarMethodNames.IsSortedByValue() && crosshairTypeNames.IsSortedByValue());
static_assert(HashName("linear") == 0xac3191c5ecc66e60ull);
static_assert(HashName("Skyrim") == 0xc1f74b4b62e7e216ull);
static_assert(HashName("Dot") == 0xe0b74819922bb200ull);

}  // namespace Config
