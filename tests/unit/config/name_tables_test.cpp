/*
 * Pins the lookup tables that pair scalar methods and crosshair types with their names, in both
 * directions, together with the hash and the text order for names. A lookup answers End() for a
 * value or name the table lacks, so the tests try every known method and then near misses. The
 * by-name tables also expose their entries, whose order and stored hashes are compared with
 * HashName. The last tests fix HashName and LiteralLess on their own, first on short texts and
 * then on texts of megabytes.
 */
#include "config/name_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The index is the method's numeric value, so the order matters: sineEaseIn stands at 13, the
// number a settings file stores for it. A new method needs its name here at its own value, and the
// bound 22 in the loops below raised.
const char* const kMethodNames[] = {
    "linear",          "quadraticEaseIn",   "quadraticEaseOut",  "quadraticEaseInOut", "cubicEaseIn",
    "cubicEaseOut",    "cubicEaseInOut",    "quarticEaseIn",     "quarticEaseOut",     "quarticEaseInOut",
    "quinticEaseIn",   "quinticEaseOut",    "quinticEaseInOut",  "sineEaseIn",         "sineEaseOut",
    "sineEaseInOut",   "circularEaseIn",    "circularEaseOut",   "circularEaseInOut",  "exponentialEaseIn",
    "exponentialEaseOut", "exponentialEaseInOut"};

TEST(NameTables, EveryMethodValueFindsItsNameAndOnlyThose) {
  for (std::int32_t value = 0; value < 22; ++value) {
    const auto* entry = Config::scalarMethodNames.Find(static_cast<Config::ScalarMethods>(value));
    // ASSERT rather than EXPECT, because the next line reads through the entry and End() must not
    // be dereferenced.
    ASSERT_NE(entry, Config::scalarMethodNames.End()) << value;
    EXPECT_STREQ(entry->name.CStr(), kMethodNames[value]);
    EXPECT_EQ(entry->value, static_cast<Config::ScalarMethods>(value));
  }
  // The first value past the last method, the one before the first, the lowest the type holds and
  // a distant one. A loaded setting can hold such numbers, so the lookup has to cope with them.
  for (const std::int32_t value : {22, -1, std::numeric_limits<std::int32_t>::min(), 1000})
    EXPECT_EQ(Config::scalarMethodNames.Find(static_cast<Config::ScalarMethods>(value)),
              Config::scalarMethodNames.End())
        << value;
}

TEST(NameTables, EveryMethodNameFindsItsValueAndNothingElseMatches) {
  for (std::int32_t value = 0; value < 22; ++value) {
    const auto* entry = Config::scalarMethodsByName.Find(Config::LiteralString(kMethodNames[value]));
    ASSERT_NE(entry, Config::scalarMethodsByName.End()) << kMethodNames[value];
    EXPECT_EQ(entry->value, static_cast<Config::ScalarMethods>(value));
  }
  // Ties a name to the enumerator itself, where the loop above knows only its number.
  EXPECT_EQ(Config::scalarMethodsByName.Find(Config::LiteralString("sineEaseIn"))->value,
            Config::ScalarMethods::sineEaseIn);
  // Near misses: a different case, a trailing space, nothing, a prefix, an extra letter, and a
  // name that belongs to the crosshair table.
  for (const char* name : {"SineEaseIn", "sineEaseIn ", "", "sineEase", "sineEaseInOutX", "Skyrim"})
    EXPECT_EQ(Config::scalarMethodsByName.Find(Config::LiteralString(name)), Config::scalarMethodsByName.End())
        << '"' << name << '"';
}

TEST(NameTables, CrosshairTypesByValueAndByName) {
  EXPECT_STREQ(Config::crosshairTypeNames.Find(Config::CrosshairType::Skyrim)->name.Data(), "Skyrim");
  EXPECT_STREQ(Config::crosshairTypeNames.Find(Config::CrosshairType::Dot)->name.Data(), "Dot");
  // A settings file can load 0 or 255 into the crosshair type, so values without a name do reach
  // this type.
  for (const int value : {0, 3, 255})
    EXPECT_EQ(Config::crosshairTypeNames.Find(static_cast<Config::CrosshairType>(value)),
              Config::crosshairTypeNames.End())
        << value;
  EXPECT_EQ(Config::crosshairTypesByName.Find(Config::LiteralString("Skyrim"))->value, Config::CrosshairType::Skyrim);
  EXPECT_EQ(Config::crosshairTypesByName.Find(Config::LiteralString("Dot"))->value, Config::CrosshairType::Dot);
  for (const char* name : {"dot", "Dot ", "", "linear"})
    EXPECT_EQ(Config::crosshairTypesByName.Find(Config::LiteralString(name)), Config::crosshairTypesByName.End())
        << '"' << name << '"';
}

TEST(NameTables, TheNameTablesStandInHashOrder) {
  // The order follows neither the alphabet nor the enumeration: linear, value 0, comes fifteenth.
  // Renaming a method or changing the hash moves entries, and this list has to move with them.
  const char* const hashOrder[] = {
      "quadraticEaseIn",   "cubicEaseOut",       "sineEaseOut",     "quarticEaseOut",   "cubicEaseIn",
      "quarticEaseInOut",  "circularEaseOut",    "exponentialEaseIn", "circularEaseIn", "exponentialEaseInOut",
      "exponentialEaseOut", "quadraticEaseOut",  "sineEaseIn",      "circularEaseInOut", "linear",
      "quinticEaseOut",    "quinticEaseInOut",   "sineEaseInOut",   "quinticEaseIn",    "quadraticEaseInOut",
      "cubicEaseInOut",    "quarticEaseIn"};
  const auto& entries = Config::scalarMethodsByName.Entries();
  // Has to stop the test on a mismatch, since the loop runs to the table's size and would read
  // past hashOrder if the table were longer.
  ASSERT_EQ(entries.size(), std::size(hashOrder));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_STREQ(entries[i].name.Data(), hashOrder[i]) << i;
    EXPECT_EQ(entries[i].hash, Config::HashName(hashOrder[i]));
  }
  EXPECT_STREQ(Config::crosshairTypesByName.Entries()[0].name.Data(), "Skyrim");
  EXPECT_STREQ(Config::crosshairTypesByName.Entries()[1].name.Data(), "Dot");
}

TEST(NameTables, TheHashIsFnv1aOverSignedCharacters) {
  // With no characters the loop body never runs, so the result is the FNV-1a starting value.
  EXPECT_EQ(Config::HashName(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Config::HashName("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(Config::HashName("foobar"), 0x85944171f73967e8ull);
  // A byte at or above 0x80 widens with its sign: the XOR touches all 64 bits.
  const std::uint64_t widened = (0xcbf29ce484222325ull ^ 0xffffffffffffff80ull) * 0x100000001b3ull;
  // With signed characters the byte is -128. Widening it as 128 would change only the low byte
  // before the multiplication and give another hash.
  EXPECT_EQ(Config::HashName("\x80"), widened);
}

TEST(NameTables, LiteralLessIsByteOrderOfSignedCharactersWithPrefixesFirst) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Equal texts give false both ways, as a strict order requires. The byte 0x80 counts as -128 and
  // so comes before 'a' at 97, whereas strcmp compares unsigned bytes and would put it after.
  const Case cases[] = {
      {"a", "b", true},   {"b", "a", false},  {"ab", "abc", true}, {"abc", "ab", false},
      {"", "a", true},    {"a", "", false},   {"", "", false},     {"same", "same", false},
      {"Z", "a", true},   {"\x80", "a", true}, {"a", "\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Config::LiteralLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// The menu hands in whatever text the player typed; neither the hash nor the order may need stack in
// proportion to its length.
TEST(NameTables, TextsOfMegabytesAreHashedComparedAndLookedUp) {
  // 4 << 20 is 4,194,304 characters, enough to exhaust a usual stack if each character cost a
  // call.
  const std::string text(4 << 20, 'e');
  std::uint64_t expected = 0xcbf29ce484222325ull;
  for (const char c : text) expected = (expected ^ static_cast<std::uint64_t>(c)) * 0x100000001b3ull;
  EXPECT_EQ(Config::HashName(text.c_str()), expected);

  // The two texts differ in their last character alone, so the comparison has to walk all the
  // megabytes before it can decide.
  const std::string a = text + "a";
  const std::string b = text + "b";
  EXPECT_TRUE(Config::LiteralLess(a.c_str(), b.c_str()));
  EXPECT_FALSE(Config::LiteralLess(b.c_str(), a.c_str()));
  EXPECT_FALSE(Config::LiteralLess(a.c_str(), a.c_str()));
  EXPECT_TRUE(Config::LiteralLess(text.c_str(), a.c_str()));

  // Starts with a real method name, so a lookup that stopped at the end of the known name would
  // wrongly match.
  const std::string method = "sineEaseIn" + text;
  EXPECT_EQ(Config::scalarMethodsByName.Find(Config::LiteralString(method.c_str())), Config::scalarMethodsByName.End());
}

}  // namespace
