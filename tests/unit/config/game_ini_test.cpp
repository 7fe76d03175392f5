/*
 * Checks how values are read from the user's Skyrim.ini, at two levels. The upper tests set
 * Config::gameConfig to marker values, call Config::ReadGameIniValues and look at which values
 * were read, defaulted or kept. The lower test calls Platform::ReadIniString directly with a
 * section, a key and a buffer size. Both go through SkyrimIni, which must exist before the read,
 * because it clears the real path first and puts the old file back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/platform.h"
#include "sim/system.h"
#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;

// The user's Skyrim.ini for one test. Under Wine the documents folder is the prefix's own, so whatever
// file was there comes back afterwards.
class SkyrimIni {
 public:
  SkyrimIni() : path(sim::DocumentsFolder() / "My Games" / "Skyrim Special Edition" / "Skyrim.ini") {
    // Stays empty if there was no file, so that the destructor can tell a missing file from an
    // empty one.
    if (std::filesystem::exists(path)) previous = sim::ReadFile(path);
    std::filesystem::remove(path);
  }
  ~SkyrimIni() {
    // Removes what the test wrote, even if there is nothing to restore.
    std::filesystem::remove(path);
    if (previous) sim::WriteFile(path, *previous);
  }
  // A copy would remove and restore the same file a second time.
  SkyrimIni(const SkyrimIni&) = delete;
  SkyrimIni& operator=(const SkyrimIni&) = delete;

  void Write(const std::string& content) const { sim::WriteFile(path, content); }
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
  std::optional<std::string> previous;
};

struct ArrowTiltCase {
  const char* name;
  std::optional<std::string> ini;  // none: no file at all
  // 7 means that the value held was kept, 2.5 that the default was used. OnlyTheFirst15Characters
  // expects 1, because the cut leaves fourteen zeros and the first digit of 1234.
  float arrowTilt;
};

void PrintTo(const ArrowTiltCase& c, std::ostream* out) { *out << c.name; }

// The arrow tilt held 7 before the read, so "kept" and "the game's default 2.5" differ.
const ArrowTiltCase kArrowTiltCases[] = {
    {"NoFile", std::nullopt, 2.5f},
    {"Integer", "[Combat]\nf3PArrowTiltUpAngle=4\n", 4.0f},
    {"BlanksAroundTheValue", "[Combat]\nf3PArrowTiltUpAngle =  4.5 \t\n", 4.5f},
    {"EmptyValueKeepsTheValueHeld", "[Combat]\nf3PArrowTiltUpAngle=\n", 7.0f},
    {"LettersAreZero", "[Combat]\nf3PArrowTiltUpAngle=abc\n", 0.0f},
    {"TheNumberBeforeLetters", "[Combat]\nf3PArrowTiltUpAngle=12abc\n", 12.0f},
    {"Exponent", "[Combat]\nf3PArrowTiltUpAngle=1e1\n", 10.0f},
    {"AbsentKeyIsTheDefault", "[Combat]\nf3PBoltTiltUpAngle=4\n", 2.5f},
    {"KeyInAnotherSectionIsAbsent", "[Display]\nf3PArrowTiltUpAngle=4\n", 2.5f},
    {"LetterCaseOfSectionAndKeyIgnored", "[COMBAT]\nF3PARROWTILTUPANGLE=3\n", 3.0f},
    {"OnlyTheFirst15Characters", "[Combat]\nf3PArrowTiltUpAngle=000000000000001234\n", 1.0f},
    {"WindowsLineEnds", "[General]\r\nsLanguage=ENGLISH\r\n[Combat]\r\nf3PArrowTiltUpAngle=5.5\r\n", 5.5f},
};

class GameIniArrowTilt : public ConfigTest, public testing::WithParamInterface<ArrowTiltCase> {};

TEST_P(GameIniArrowTilt, ReadsTheValueOrKeepsWhatTheRulesKeep) {
  SkyrimIni ini;
  // Without a text nothing is written, and the constructor has already removed any file.
  if (GetParam().ini) ini.Write(*GetParam().ini);
  Config::gameConfig.f3PArrowTiltUpAngle = 7.0f;
  Config::ReadGameIniValues();
  EXPECT_EQ(Config::gameConfig.f3PArrowTiltUpAngle, GetParam().arrowTilt);
  EXPECT_EQ(scratch.ReadLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GameIniArrowTilt, testing::ValuesIn(kArrowTiltCases),
                         [](const testing::TestParamInfo<ArrowTiltCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, TheFourGameValuesComeFromTheirSectionsAndKeysOrAreTheGamesDefaults) {
  struct Case {
    std::optional<std::string> ini;
    std::array<float, 4> values;  // arrow tilt, bolt tilt, near distance, minimum zoom
  };
  // The first text lists sections and keys in another order than the values, so a reader that went
  // by position would fail.
  const Case cases[] = {
      {"[Display]\nfNearDistance=20\n[Camera]\nfMinCurrentZoom=-0.5\n[Combat]\nf3PBoltTiltUpAngle=3\n"
       "f3PArrowTiltUpAngle=1\n",
       {1.0f, 3.0f, 20.0f, -0.5f}},
      {std::nullopt, {2.5f, 2.5f, 15.0f, -0.200000003f}},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the file of the first case is gone when the second expects
    // the defaults.
    SkyrimIni ini;
    if (c.ini) ini.Write(*c.ini);
    // Neither case expects 9, so a value that the read left alone shows up.
    Config::gameConfig = {9.0f, 9.0f, 9.0f, 9.0f};
    Config::ReadGameIniValues();
    const Config::GameConfig& read = Config::gameConfig;
    EXPECT_EQ((std::array{read.f3PArrowTiltUpAngle, read.f3PBoltTiltUpAngle, read.fNearDistance, read.fMinCurrentZoom}),
              c.values);
  }
}

// The system's profile reader on Windows and our own elsewhere must agree on what the plugin relies on.
struct IniReadCase {
  const char* name;
  const char* ini;
  const wchar_t* section;
  const wchar_t* key;
  // Room in characters, including the terminating zero: with 5, the value 0123456789 is cut to
  // 0123. It must not exceed the 16 characters of the test's buffer.
  std::uint32_t size;
  const wchar_t* text;
};

void PrintTo(const IniReadCase& c, std::ostream* out) { *out << c.name; }

// A key that is not found gives the text "default", which is cut by the same rule: DefaultCut has
// room for 4 and gets "def".
const IniReadCase kIniReadCases[] = {
    {"Found", "[S]\nk=v\n", L"S", L"k", 16, L"v"},
    {"FirstOfTwoKeys", "[S]\nk=1\nk=2\n", L"S", L"k", 16, L"1"},
    {"BlanksInsideKept", "[S]\nk = a b \n", L"S", L"k", 16, L"a b"},
    {"BlanksAroundTheSectionName", "[ S ]\nk=v\n", L"S", L"k", 16, L"v"},
    {"KeyBeforeAnySectionIsInNone", "k=v\n[S]\n", L"S", L"k", 16, L"default"},
    {"SectionOfAnotherName", "[T]\nk=v\n", L"S", L"k", 16, L"default"},
    {"KeyOfAnotherName", "[S]\nkk=v\n", L"S", L"k", 16, L"default"},
    {"CommentIsNoKey", "[S]\n;k=v\n", L"S", L"k", 16, L"default"},
    {"ValueCut", "[S]\nk=0123456789\n", L"S", L"k", 5, L"0123"},
    {"DefaultCut", "", L"S", L"k", 4, L"def"},
    {"EqualsInTheValue", "[S]\nk=a=b\n", L"S", L"k", 16, L"a=b"},
};

class IniRead : public ConfigTest, public testing::WithParamInterface<IniReadCase> {};

TEST_P(IniRead, CopiesTheValueOrTheDefaultAndCountsIt) {
  const IniReadCase& c = GetParam();
  SkyrimIni ini;
  ini.Write(c.ini);
  wchar_t buffer[16];
  // Filled with a marker, so that a buffer left untouched cannot pass for a result.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  const std::uint32_t count = Platform::ReadIniString(c.section, c.key, L"default", buffer, c.size, ini.Path());
  EXPECT_EQ(std::wstring(buffer), c.text);
  // The count leaves out the terminating zero and tells what was copied, not the full length:
  // ValueCut expects 4, not 10.
  EXPECT_EQ(count, std::wstring(c.text).size());
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, testing::ValuesIn(kIniReadCases),
                         [](const testing::TestParamInfo<IniReadCase>& info) { return std::string(info.param.name); });

}  // namespace
