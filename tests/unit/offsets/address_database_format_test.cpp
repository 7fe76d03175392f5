// Loading address database files: the header, every coding of IDs and offsets, and every way a file
// can be malformed.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "offsets/address_database.h"
#include "platform/platform.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

using database_test::Inspect;
using database_test::LittleEndian;
using sim::Coding;
using sim::Scaling;

// Holds one database and one writer for each test. Some tests describe a file through the writer,
// others give its bytes by hand, so that reader and writer are not only checked against each
// other.
class AddressDatabaseFormat : public ::testing::Test {
 protected:
  sim::ScratchDirectory scratch;
  Offsets::IdDatabase database;
  sim::AddressDatabaseWriter writer;

  bool Load() { return database_test::Load(database, writer); }
  bool LoadBytes(const std::string& bytes) { return database_test::LoadBytes(database, bytes); }

  // A missing ID is recorded as a failure and gives 0, so the caller goes on and may report a
  // second mismatch.
  std::uint64_t OffsetOf(std::uint64_t id) const {
    std::uint64_t offset = 0;
    EXPECT_TRUE(database.OffsetOf(id, offset)) << "ID " << id;
    return offset;
  }

  // A file of an entry coded absolute and then `entry` decodes to `second`, and the writer codes
  // `second` with these codings into the same bytes.
  void ExpectSecondEntry(Offsets::KeyValue first, const std::string& entry, Offsets::KeyValue second, Coding idCoding,
                         Coding offsetCoding, Scaling scaling);
};

// Header of a file with no module name, pointer size 8 and `count` entries.
std::string Header(std::int32_t count, std::int32_t pointerSize = 8) {
  // Eight fields of four bytes: the format, four version numbers, the length of the module name,
  // the pointer size and the entry count. With a name length of 0 the pointer size follows at
  // once. The casts keep the bit pattern of negative numbers, so -8 is written as F8 FF FF FF.
  return LittleEndian(1, 4) + LittleEndian(1, 4) + LittleEndian(5, 4) + LittleEndian(97, 4) + LittleEndian(0, 4) +
         LittleEndian(0, 4) + LittleEndian(static_cast<std::uint32_t>(pointerSize), 4) +
         LittleEndian(static_cast<std::uint32_t>(count), 4);
}

// An entry with both values coded absolute in 64 bits: the previous values for the entry after it.
std::string AbsoluteEntry(std::uint64_t id, std::uint64_t offset) {
  // The leading control byte 0 selects absolute 64-bit coding for both values and no scaling. It
  // is built with a count because the literal "\x00" would convert to an empty string. The entry
  // is 17 bytes long.
  return std::string(1, '\x00') + LittleEndian(id, 8) + LittleEndian(offset, 8);
}

void AddressDatabaseFormat::ExpectSecondEntry(Offsets::KeyValue first, const std::string& entry,
                                              Offsets::KeyValue second, Coding idCoding, Coding offsetCoding,
                                              Scaling scaling) {
  // The first entry is absolute and so depends on nothing before it, which makes it a known
  // starting point for the second.
  const std::string file = Header(2) + AbsoluteEntry(first.key, first.value) + entry;
  ASSERT_TRUE(LoadBytes(file));
  EXPECT_EQ(OffsetOf(second.key), second.value);
  sim::AddressDatabaseWriter coded;
  coded.Add(first.key, first.value, Coding::Absolute64, Coding::Absolute64, Scaling::Bytes)
      .Add(second.key, second.value, idCoding, offsetCoding, scaling);
  // Checks the opposite direction: the writer, told to use the same codings, has to produce the
  // bytes written by hand. This also ties its default header to the one in Header.
  EXPECT_EQ(coded.Bytes(), file) << "the writer's coding";
}

TEST_F(AddressDatabaseFormat, DecodesTheWorkedEntriesAfterId100AtOffset0x1000) {
  struct Case {
    const char* entry;
    std::string bytes;
    std::uint64_t id;
    std::uint64_t offset;
  };
  // In the control byte the low four bits are the ID's coding, the next three the offset's, and
  // the top bit asks for scaling. 0x21 means ID next and offset plus 8 bits: 0x1000 + 0x10 =
  // 0x1010. 0x91 adds scaling: 0x1000 / 8 = 0x200, the next unit is 0x201, and times 8 that is
  // 0x1008.
  const Case cases[] = {
      {"ID next, offset plus 8-bit", std::string("\x21\x10", 2), 101, 0x1010},
      {"ID next, scaled offset next", std::string("\x91", 1), 101, 0x1008},
      {"ID absolute 32-bit, offset absolute 64-bit", std::string("\x07", 1) + LittleEndian(5000, 4) +
                                                         LittleEndian(0x2F26EF8, 8),
       5000, 0x2F26EF8},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.entry);
    ASSERT_TRUE(LoadBytes(Header(2) + AbsoluteEntry(100, 0x1000) + test.bytes));
    EXPECT_EQ(OffsetOf(test.id), test.offset);
  }
}

// One coding of one value after a previous value, with the payload the file holds for it.
struct CodingCase {
  Coding coding;
  std::uint64_t previous;
  std::uint64_t value;
  std::string payload;
};

// Payloads are unsigned: 0xFF after 1000 gives 1255, not 999. Sums and differences wrap at 64
// bits: 5 - 7 gives UINT64_MAX - 1, and UINT64_MAX + 0xFFFF gives 0xFFFE. The payload with a
// single zero byte needs the count constructor, as a literal would end at the zero.
const CodingCase kCodingCases[] = {
    {Coding::Absolute64, 1000, 0x123456789ABCDEF0, LittleEndian(0x123456789ABCDEF0, 8)},
    {Coding::Next, 1000, 1001, ""},
    {Coding::Next, UINT64_MAX, 0, ""},
    {Coding::Plus8, 1000, 1255, "\xFF"},
    {Coding::Plus8, 1000, 1000, std::string(1, '\0')},
    {Coding::Minus8, 1000, 872, "\x80"},
    {Coding::Minus8, 5, UINT64_MAX - 1, "\x07"},
    {Coding::Plus16, 1000, 1000 + 0x1234, "\x34\x12"},
    {Coding::Plus16, UINT64_MAX, 0xFFFE, "\xFF\xFF"},
    {Coding::Minus16, 70000, 70000 - 0xFEDC, "\xDC\xFE"},
    {Coding::Minus16, 1000, 1000 - 0xFFFFull, "\xFF\xFF"},
    {Coding::Absolute16, 1000, 0xBEEF, "\xEF\xBE"},
    {Coding::Absolute32, 1000, 0xDEADBEEF, "\xEF\xBE\xAD\xDE"},
};

TEST_F(AddressDatabaseFormat, DecodesEveryIdCodingAgainstThePreviousIdWithUnsignedWrap) {
  for (const CodingCase& test : kCodingCases) {
    SCOPED_TRACE(testing::Message() << "ID code " << int(test.coding) << " after " << test.previous);
    // The offset goes up by one each time, so only the ID's coding is under test.
    const std::string entry = std::string(1, static_cast<char>(0x10 | int(test.coding))) + test.payload;
    // In the case that adds 0, both entries have ID 1000. The expected 0x5001 then also relies on
    // the later entry replacing the earlier one.
    ExpectSecondEntry({test.previous, 0x5000}, entry, {test.value, 0x5001}, test.coding, Coding::Next, Scaling::Bytes);
  }
}

TEST_F(AddressDatabaseFormat, DecodesEveryOffsetCodingAgainstThePreviousOffsetWithUnsignedWrap) {
  for (const CodingCase& test : kCodingCases) {
    SCOPED_TRACE(testing::Message() << "offset code " << int(test.coding) << " after " << test.previous);
    // The offset's coding moves up to bits 4 to 6, and the 1 below it codes the ID as next, from
    // 42 to 43.
    const std::string entry = std::string(1, static_cast<char>((int(test.coding) << 4) | 0x01)) + test.payload;
    ExpectSecondEntry({42, test.previous}, entry, {43, test.value}, Coding::Next, test.coding, Scaling::Bytes);
  }
}

TEST_F(AddressDatabaseFormat, ScalesEveryOffsetCodingAbsoluteOnesIncludedByThePointerSize) {
  // Previous offset 0x1000 is 0x200 units of 8 bytes.
  const CodingCase cases[] = {
      {Coding::Absolute64, 0x1000, 0x30 * 8, LittleEndian(0x30, 8)},
      {Coding::Next, 0x1000, 0x201 * 8, ""},
      {Coding::Plus8, 0x1000, 0x202 * 8, "\x02"},
      {Coding::Minus8, 0x1000, 0x1FE * 8, "\x02"},
      {Coding::Plus16, 0x1000, 0x300 * 8, std::string("\x00\x01", 2)},
      {Coding::Minus16, 0x1000, 0x100 * 8, std::string("\x00\x01", 2)},
      {Coding::Absolute16, 0x1000, 0x10 * 8, std::string("\x10\x00", 2)},
      {Coding::Absolute32, 0x1000, 0x10000 * 8, std::string("\x00\x00\x01\x00", 4)},
  };
  for (const CodingCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "scaled offset code " << int(test.coding));
    // 0x80 turns scaling on. A relative coding then counts in units: 0x200 - 2 = 0x1FE units, or
    // 0xFF0 bytes. An absolute payload is multiplied too, so 0x30 stands for the offset 0x180.
    const std::string entry = std::string(1, static_cast<char>(0x80 | (int(test.coding) << 4) | 0x01)) + test.payload;
    ExpectSecondEntry({42, test.previous}, entry, {43, test.value}, Coding::Next, test.coding, Scaling::PointerUnits);
  }
}

TEST_F(AddressDatabaseFormat, ScaledOffsetsDivideThePreviousOffsetTruncatingAndHandTheScaledOffsetOn) {
  struct Case {
    const char* name;
    std::int32_t pointerSize;
    std::uint64_t previous;
    std::uint64_t scaledNext;
  };
  // The previous offset is divided, stepped by one and multiplied back. 0x1007 / 8 drops the
  // remainder and gives 0x200, so the result is 0x1008. With 12, 100 / 12 is 8 and 9 * 12 is 108,
  // so shifting by a power of two would not do. With -8 widened to 64 bits the quotient is 0, and
  // one unit is the huge pointer size itself.
  const Case cases[] = {
      {"previous offset between two units", 8, 0x1007, 0x1008},
      {"a unit that is not a power of two", 12, 100, 108},
      {"a negative pointer size counts as its sign extension", -8, 0x1000, 0xFFFFFFFFFFFFFFF8},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Scaled next, then an unscaled plus 4: the second sees the scaled offset as its previous one.
    ASSERT_TRUE(LoadBytes(Header(3, test.pointerSize) + AbsoluteEntry(42, test.previous) + "\x91" + "\x21\x04"));
    EXPECT_EQ(OffsetOf(43), test.scaledNext);
    // An unscaled entry adds to the offset in bytes, not to the unit number, so the reader must
    // keep the multiplied value as the previous one.
    EXPECT_EQ(OffsetOf(44), test.scaledNext + 4);
  }
}

// Scaling divides by the pointer size, so a zero has to be refused before the division. It is
// refused only when an entry asks for scaling, not when the header is read.
TEST_F(AddressDatabaseFormat, AScaledEntryWithPointerSizeZeroFailsTheLoad) {
  const std::string entries = AbsoluteEntry(42, 0x1000) + "\x91";
  // Loading the same entries first shows that the pointer size alone causes the failure. It also
  // fills the database, so the check for emptiness afterwards means something.
  ASSERT_TRUE(LoadBytes(Header(2, 8) + entries)) << "the same entries load with a pointer size";
  EXPECT_FALSE(LoadBytes(Header(2, 0) + entries));
  database_test::ExpectEmpty(database);
  EXPECT_TRUE(LoadBytes(Header(2, 0) + AbsoluteEntry(42, 0x1000) + "\x11")) << "unscaled entries need none";
}

TEST_F(AddressDatabaseFormat, ReadsTheHeaderVersionIntoTheDatabaseWhateverTheFileName) {
  writer.SetVersion(1, 6, 1130, 0).Add(10, 0x10);
  ASSERT_TRUE(Load());
  const std::int32_t* version = Inspect::GameVersion(database);
  EXPECT_EQ(version[0], 1);
  EXPECT_EQ(version[1], 6);
  EXPECT_EQ(version[2], 1130);
  EXPECT_EQ(version[3], 0);
  EXPECT_STREQ(Inspect::VersionText(database), "1.6.1130.0");

  database.Reset();
  database_test::ExpectEmpty(database);
  EXPECT_STREQ(Inspect::VersionText(database), "1.6.1130.0") << "the text outlives a reset";
}

TEST_F(AddressDatabaseFormat, ReadsTheFileOfTheRequestedVersion) {
  writer.Add(10, 0x10).Write(sim::AddressDatabasePath(1, 6, 640, 0));
  EXPECT_FALSE(database.LoadFile(1, 5, 97, 0));
  EXPECT_TRUE(database.LoadFile(1, 6, 640, 0));
  // Only the fourth number differs, so all four have to take part in the file name. The failed
  // load also has to empty the database that the line above filled.
  EXPECT_FALSE(database.LoadFile(1, 6, 640, 1));
  database_test::ExpectEmpty(database);
}

TEST_F(AddressDatabaseFormat, EveryMalformedHeaderOrEntryFailsAndEmptiesALoadedDatabase) {
  struct Case {
    std::string name;
    sim::AddressDatabaseWriter file;
  };
  std::vector<Case> cases;
  // Format 1, as in Header, is the one that loads; these are its two neighbours and a negative
  // number.
  for (const std::int32_t format : {0, 2, -1}) {
    cases.push_back({"format " + std::to_string(format), {}});
    cases.back().file.SetFormat(format).Add(10, 0x10);
  }
  // The longest accepted name has 65535 bytes, which a later test loads. The negative lengths must
  // be refused before they are used as a size, where they would turn into huge unsigned numbers.
  for (const std::int32_t length : {-1, 65536, INT32_MIN}) {
    cases.push_back({"module name length " + std::to_string(length), {}});
    cases.back().file.SetModuleName("x").SetModuleNameLength(length).Add(10, 0x10);
  }
  // The codings end at 7, but the ID's field has four bits, so 8 to 15 can appear in a file. The
  // bad entry follows two good ones, so the reader has already decoded entries that it must not
  // keep.
  for (int code = 8; code <= 15; ++code) {
    cases.push_back({"ID coding " + std::to_string(code) + " after good entries", {}});
    cases.back().file.Add(10, 0x10).Add(11, 0x20).AddRawEntry(std::string(1, static_cast<char>(0x10 | code))).Add(12, 0x30);
  }
  for (Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Loaded before each bad file, so that emptying can be told apart from never having been
    // filled.
    sim::AddressDatabaseWriter good;
    good.Add(1, 0x100);
    ASSERT_TRUE(database_test::Load(database, good));
    EXPECT_FALSE(database_test::Load(database, test.file));
    database_test::ExpectEmpty(database);
    // ID 10 comes from the bad file and ID 1 from the good one before it. Neither a partial new
    // load nor the old contents may remain.
    EXPECT_EQ(database.AddressOf(10), nullptr);
    EXPECT_EQ(database.AddressOf(1), nullptr);
  }
}

TEST_F(AddressDatabaseFormat, AMissingFileFailsAndEmptiesTheDatabase) {
  writer.Add(1, 0x100);
  ASSERT_TRUE(Load());
  std::filesystem::remove(sim::AddressDatabasePath());
  // The failure comes before there is anything to read, and the entries of the earlier load still
  // have to go.
  EXPECT_FALSE(database.LoadFile(1, 5, 97, 0));
  database_test::ExpectEmpty(database);
}

TEST_F(AddressDatabaseFormat, AFileCutShortAtAnyByteFails) {
  // The entries mix short, long, relative, scaled and absolute codings, so the cuts fall inside
  // the header, between entries and inside payloads of different widths. ID 0x1'0000'0000 does not
  // fit in 32 bits, and 0x2F26F00 is exactly one 8-byte unit after 0x2F26EF8.
  writer.SetModuleName("")
      .Add(100, 0x1000)
      .Add(101, 0x1010)
      .Add(0x1'0000'0000, 0x2F26EF8)
      .Add(0x1'0000'0001, 0x2F26F00, Coding::Shortest, Coding::Shortest, Scaling::PointerUnits)
      .Add(5, 0xFFFF'FFFF'0000, Coding::Absolute16, Coding::Absolute64);
  const std::string whole = writer.Bytes();
  ASSERT_TRUE(LoadBytes(whole));
  // Stops one short of the full size, which has just loaded. A cut exactly between two entries
  // fails as well, because the header's count still promises five.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(testing::Message() << "cut to " << length << " of " << whole.size() << " bytes");
    EXPECT_FALSE(LoadBytes(whole.substr(0, length)));
    database_test::ExpectEmpty(database);
  }
}

TEST_F(AddressDatabaseFormat, ACutInsideTheModuleNameFails) {
  writer.SetModuleName(std::string(300, 'm')).Add(1, 2);
  const std::string whole = writer.Bytes();
  // The name starts after 24 bytes of format, version and length, so 25 leaves a single character
  // of it and 200 leaves 176 of the 300.
  for (const std::size_t length : {std::size_t{25}, std::size_t{200}, whole.size() - 12}) {
    EXPECT_FALSE(LoadBytes(whole.substr(0, length)));
    database_test::ExpectEmpty(database);
  }
}

// The count is signed. Read as unsigned, -1 would ask for over four billion entries, so it has to
// be treated like 0.
TEST_F(AddressDatabaseFormat, AnEntryCountOfZeroOrBelowLoadsNoEntries) {
  for (const std::int32_t count : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(count);
    sim::AddressDatabaseWriter file;
    file.Add(10, 0x10).Add(11, 0x20).SetEntryCount(count);
    ASSERT_TRUE(database_test::Load(database, file));
    EXPECT_TRUE(Inspect::IdToOffset(database).empty());
    EXPECT_TRUE(Inspect::OffsetToId(database).empty());
    // The load counts as a success: the module is bound even though there is nothing to look up,
    // unlike after a failed load.
    EXPECT_NE(Inspect::ModuleBase(database), nullptr);
    EXPECT_EQ(database.AddressOf(10), nullptr);
  }
}

TEST_F(AddressDatabaseFormat, BytesAfterTheLastCountedEntryAreIgnored) {
  // Two entries are written but the header announces one, so ID 11 is never read and the load
  // still succeeds.
  writer.Add(10, 0x10).Add(11, 0x20).SetEntryCount(1);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Inspect::IdToOffset(database).size(), 1u);
  EXPECT_EQ(OffsetOf(10), 0x10u);
}

// The two maps are filled independently, each with the last entry in file order for its key. An ID
// that moves to a new offset therefore leaves its old offset in the other map: with 5 at 0x100 and
// then at 0x300, both offsets still lead to ID 5.
TEST_F(AddressDatabaseFormat, ALaterEntryForAnIdOrAnOffsetOverwritesTheEarlierOne) {
  struct Case {
    const char* name;
    std::vector<Offsets::KeyValue> entries;  // (ID, offset) in file order
    std::vector<Offsets::KeyValue> idToOffset;
    std::vector<Offsets::KeyValue> offsetToId;
  };
  // File order decides, not the size of the ID. For offset 0x600 the entries are 9 and then 3, so
  // 3 wins; filling the offset map from the sorted ID map would give 9. In the last case ID 4 ends
  // at 0x42 and offset 0x40 ends with ID 3. Expected lists are in ascending key order, whatever
  // the order in the file.
  const Case cases[] = {
      {"IDs ascending, one ID twice",
       {{5, 0x100}, {5, 0x300}, {6, 0x200}},
       {{5, 0x300}, {6, 0x200}},
       {{0x100, 5}, {0x200, 6}, {0x300, 5}}},
      {"IDs out of order, one ID twice",
       {{5, 0x100}, {6, 0x200}, {5, 0x300}},
       {{5, 0x300}, {6, 0x200}},
       {{0x100, 5}, {0x200, 6}, {0x300, 5}}},
      {"IDs ascending, one offset twice",
       {{7, 0x500}, {8, 0x500}, {9, 0x400}},
       {{7, 0x500}, {8, 0x500}, {9, 0x400}},
       {{0x400, 9}, {0x500, 8}}},
      {"IDs descending, one offset twice: the later, smaller ID wins",
       {{9, 0x600}, {3, 0x600}, {2, 0x100}},
       {{2, 0x100}, {3, 0x600}, {9, 0x600}},
       {{0x100, 2}, {0x600, 3}}},
      {"one ID and one offset three times",
       {{4, 0x40}, {1, 0x10}, {4, 0x41}, {2, 0x40}, {4, 0x42}, {3, 0x40}},
       {{1, 0x10}, {2, 0x40}, {3, 0x40}, {4, 0x42}},
       {{0x10, 1}, {0x40, 3}, {0x41, 4}, {0x42, 4}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sim::AddressDatabaseWriter file;
    for (const auto& [id, offset] : test.entries) file.Add(id, offset);
    ASSERT_TRUE(database_test::Load(database, file));
    const Offsets::FlatMap& idToOffset = Inspect::IdToOffset(database);
    const Offsets::FlatMap& offsetToId = Inspect::OffsetToId(database);
    // Copied into vectors so that the comparison covers content, order and number of entries at
    // once.
    EXPECT_EQ(std::vector(idToOffset.begin(), idToOffset.end()), test.idToOffset);
    EXPECT_EQ(std::vector(offsetToId.begin(), offsetToId.end()), test.offsetToId);
  }
}

TEST_F(AddressDatabaseFormat, AnEmptyModuleNameBindsTheOffsetsToTheMainExecutable) {
  writer.Add(10, 0x1234);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Inspect::ModuleBase(database), Platform::MainModuleBase());
  // An address is the module's base plus the stored offset, counted in bytes; the cast to char*
  // makes the addition do that.
  EXPECT_EQ(database.AddressOf(10), static_cast<char*>(Platform::MainModuleBase()) + 0x1234);
}

TEST_F(AddressDatabaseFormat, ANamedModuleThatIsLoadedBindsTheOffsetsToThatModule) {
#if defined(_WIN32)
  // The C runtime serves as a module that is already in the process and is not the executable.
  const char* runtime = "msvcrt.dll";
#else
  const char* runtime = "libc.so.6";
#endif
  void* runtimeBase = Platform::ModuleBase(runtime);
  ASSERT_NE(runtimeBase, nullptr);
  // If both bases were equal, the test would pass even when the name in the file was ignored.
  ASSERT_NE(runtimeBase, Platform::MainModuleBase());
  writer.SetModuleName(runtime).Add(10, 0x1234);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Inspect::ModuleName(database), runtime);
  EXPECT_EQ(database.AddressOf(10), static_cast<char*>(runtimeBase) + 0x1234);
}

TEST_F(AddressDatabaseFormat, ANamedModuleThatIsNotLoadedLoadsWithEveryAddressNull) {
  // The second name has the greatest length the header check lets through, one below the 65536
  // that fails in the test of malformed headers.
  for (const std::string& name : {std::string("SkyrimSE-not-loaded.exe"), std::string(65535, 'n')}) {
    SCOPED_TRACE(name.size());
    sim::AddressDatabaseWriter file;
    file.SetModuleName(name).Add(10, 0x1234);
    ASSERT_TRUE(database_test::Load(database, file));
    EXPECT_EQ(Inspect::ModuleName(database), name);
    EXPECT_EQ(Inspect::ModuleBase(database), nullptr);
    EXPECT_EQ(OffsetOf(10), 0x1234u) << "the offsets are there";
    // With no base the result has to be null and not the bare offset 0x1234 turned into a pointer,
    // so callers can test for it.
    EXPECT_EQ(database.AddressOf(10), nullptr);
  }
}

}  // namespace
