// The choice between the product and the file version texts, through the changeable stand-in of the
// version resource that only the POSIX test executables have.
#include <gtest/gtest.h>

#include <string>

#include "offsets/address_database.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"
#include "sim/version_resource.h"
#include "unit/id_database_inspection.h"

namespace {

TEST(RunningVersionTexts, TheProductVersionWinsUnlessItIsMissingEmptyOrRejected) {
  struct Case {
    const char* product;
    const char* file;
    bool found;
    std::int32_t version[4];
  };
  const Case cases[] = {
      {"1.6.640.0", "1.5.97.0", true, {1, 6, 640, 0}},
      {"1.0.0.0", "1.5.97.0", true, {1, 5, 97, 0}},
      {"0.0.0.0", "1.5.97.0", true, {1, 5, 97, 0}},
      {"", "1.5.97.0", true, {1, 5, 97, 0}},
      {nullptr, "1.5.97.0", true, {1, 5, 97, 0}},
      {"1.5", "1.5.97.0", true, {1, 5, 97, 0}},
      {"1.0.0.0", "1.0.0.0", false, {}},
      {"1.0.0.0", nullptr, false, {}},
      {nullptr, nullptr, false, {}},
      {"game", "", false, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << (test.product ? test.product : "(none)") << " / "
                                    << (test.file ? test.file : "(none)"));
    // Lives for one pass of the loop, so the texts of one case do not reach the next. Null stands
    // for a missing text.
    const sim::ScopedExecutableVersion texts(test.product, test.file);
    std::int32_t version[4] = {};
    ASSERT_EQ(Offsets::IdDatabase::ReadRunningVersion(version[0], version[1], version[2], version[3]), test.found);
    if (!test.found) continue;
    for (int part = 0; part < 4; ++part) EXPECT_EQ(version[part], test.version[part]) << "part " << part;
  }
}

TEST(RunningVersionTexts, AProductVersionOf1000LoadsTheDatabaseOfTheFileVersion) {
  sim::ScratchDirectory scratch;
  sim::AddressDatabaseWriter writer;
  // The scratch directory gets a database for the file version alone, so the load cannot succeed
  // by way of 1.0.0.0.
  writer.Add(75446, 0x1234).Write(sim::AddressDatabasePath(1, 5, 97, 0));
  const sim::ScopedExecutableVersion texts("1.0.0.0", "1.5.97.0");
  Offsets::IdDatabase database;
  ASSERT_TRUE(database.LoadRunningVersion());
  EXPECT_EQ(database_test::Inspect::IdToOffset(database).size(), 1u);
}

// The version has to be settled before anything loaded is touched: a failed load leaves the
// earlier IDs usable.
TEST(RunningVersionTexts, WithoutAnAcceptedVersionTheDatabaseStaysAsItWas) {
  sim::ScratchDirectory scratch;
  sim::AddressDatabaseWriter writer;
  writer.Add(75446, 0x1234).Write(sim::AddressDatabasePath(1, 6, 640, 0));
  Offsets::IdDatabase database;
  {
    // This scope ends before the refused texts are set, so the two replacements do not overlap.
    const sim::ScopedExecutableVersion texts("1.6.640.0", nullptr);
    ASSERT_TRUE(database.LoadRunningVersion());
  }
  const sim::ScopedExecutableVersion texts("1.0.0.0", "0.0.0.0");
  EXPECT_FALSE(database.LoadRunningVersion());
  std::uint64_t offset = 0;
  EXPECT_TRUE(database.OffsetOf(75446, offset));
  EXPECT_EQ(offset, 0x1234u);
  EXPECT_EQ(database_test::Inspect::GameVersion(database)[2], 97) << "the header's version, untouched";
}

}  // namespace
