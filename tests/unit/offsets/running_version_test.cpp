// Which database the running game needs: the version texts of the executable's version resource.
#include <gtest/gtest.h>

#include <string>

#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "unit/id_database_inspection.h"

namespace {

TEST(ParseVersionText, AcceptsFourNumbersExceptTheVersionsOfAnUnfilledResource) {
  struct Case {
    const char* text;
    bool accepted;
    std::int32_t version[4];
  };
  const Case cases[] = {
      {"1.5.97.0", true, {1, 5, 97, 0}},
      {"1.6.1170.0", true, {1, 6, 1170, 0}},
      {"0.0.0.0", false, {0, 0, 0, 0}},
      {"1.0.0.0", false, {1, 0, 0, 0}},
      {"1.0.0.1", true, {1, 0, 0, 1}},
      {"1.0.2.0", true, {1, 0, 2, 0}},
      {"0.3.0.0", true, {0, 3, 0, 0}},
      {"2.0.0.0", true, {2, 0, 0, 0}},
      {"-1.0.0.0", true, {-1, 0, 0, 0}},
      {"1.5.97.0 (release)", true, {1, 5, 97, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    // No text here contains -7, so a part that still holds it was not written.
    std::int32_t version[4] = {-7, -7, -7, -7};
    EXPECT_EQ(Offsets::ParseVersionText(test.text, version[0], version[1], version[2], version[3]), test.accepted);
    for (int part = 0; part < 4; ++part) EXPECT_EQ(version[part], test.version[part]) << "part " << part;
  }
}

// Conversion stops at the first mismatch and keeps what came before: "1,5,97,0" writes 1, fails at
// the comma and leaves the other three parts alone. After false, the parts may be a mixture of new
// and old values.
TEST(ParseVersionText, RejectsFewerThanFourNumbersKeepingWhatItConverted) {
  struct Case {
    const char* text;
    std::int32_t version[4];
  };
  const Case cases[] = {
      {"1.5.97", {1, 5, 97, -7}},
      {"1.5", {1, 5, -7, -7}},
      {"", {-7, -7, -7, -7}},
      {"v1.5.97.0", {-7, -7, -7, -7}},
      {"1,5,97,0", {1, -7, -7, -7}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    std::int32_t version[4] = {-7, -7, -7, -7};
    EXPECT_FALSE(Offsets::ParseVersionText(test.text, version[0], version[1], version[2], version[3]));
    for (int part = 0; part < 4; ++part) EXPECT_EQ(version[part], test.version[part]) << "part " << part;
  }
}

// The test executables carry the version of runtime 1.5.97.0, as the game's executable does.
TEST(RunningVersion, IsTheVersionOfTheExecutable) {
  std::int32_t version[4] = {};
  ASSERT_TRUE(Offsets::IdDatabase::ReadRunningVersion(version[0], version[1], version[2], version[3]));
  EXPECT_EQ(version[0], 1);
  EXPECT_EQ(version[1], 5);
  EXPECT_EQ(version[2], 97);
  EXPECT_EQ(version[3], 0);
}

TEST(RunningVersion, LoadForRunningGameLoadsTheDatabaseOfThatVersion) {
  sim::ScratchDirectory scratch;
  sim::AddressDatabaseWriter writer;
  writer.Add(75446, 0x1234);
  // The path has to carry the version of this test executable, because the load below takes no
  // version from its caller.
  writer.Write(sim::AddressDatabasePath(1, 5, 97, 0));
  ASSERT_TRUE(Offsets::LoadForRunningGame());
  EXPECT_EQ(Offsets::OffsetOfId(75446), 0x1234u);
  // The load filled the database behind GetDatabase, so it is emptied before the second load,
  // which has to fail for want of the file.
  Offsets::GetDatabase().Reset();
  std::filesystem::remove(sim::AddressDatabasePath(1, 5, 97, 0));
  EXPECT_FALSE(Offsets::LoadForRunningGame());
}

}  // namespace
