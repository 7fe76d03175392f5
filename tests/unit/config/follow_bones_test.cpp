/*
 * Checks how the bone names that the camera can follow are gathered from list files. Each table
 * case first puts files into the scratch plugin folder, then calls Config::LoadBonesList and
 * compares the resulting list and the dialog text. One table holds setups that yield names without
 * a warning, the other setups that yield none and must end in one warning and a default node. Two
 * further tests cover the load through Config::ReadConfigFile and the trimming of white space.
 */
#include <gtest/gtest.h>

#include <utility>

#include "unit/config_fixture.h"

namespace {

using test::ConfigTest;

constexpr const char* kFallbackWarning =
    "TavruneCamera: Tavrune: Did not find any bone names to follow while loading! Is "
    "Tavrune_FollowBones_Default.txt present in the SKSE plugins directory?\nWill fall back to default third-person "
    "camera bone.\nTo prevent this warning ensure a bone list file is present with at least 1 bone defined within "
    "and that Tavrune is able to load it.";

// The dialogs' texts as one text with '\n' line ends: POSIX reports a text of several lines line by line.
std::string DialogText(sim::DialogWatcher& dialogs) {
  std::string joined;
  for (const std::string& text : dialogs.Texts()) joined += (joined.empty() ? "" : "\n") + text;
  // Drops carriage returns, so that one expected text fits dialogs with either kind of line end.
  std::erase(joined, '\r');
  return joined;
}

struct BoneListCase {
  const char* name;
  // File names as UTF-8, below the plugin folder ("/" marks a subfolder), with their content.
  std::vector<std::pair<std::string, std::string>> files;
  // Expected names, one for each entry read: a node named in two files is expected twice.
  std::vector<std::string> bones;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in a failure
// message instead of dumping the object.
void PrintTo(const BoneListCase& c, std::ostream* out) { *out << c.name; }

const BoneListCase kBoneListCases[] = {
    {"BlanksEmptyLinesAndComments",
     {{"Tavrune_FollowBones_Default.txt", "  NPC Head [Head]\t \n\n// a remark\n   // an indented remark\n"}},
     {"NPC Head [Head]"}},
    {"SlashesInsideALineArePartOfTheName",
     {{"Tavrune_FollowBones_Default.txt", "NPC Head [Head] // the head\n"}},
     {"NPC Head [Head] // the head"}},
    {"FileOrderAndNoLastLineEnd", {{"Tavrune_FollowBones_Default.txt", "B\nA\nC"}}, {"B", "A", "C"}},
    {"CarriageReturnLineEnds", {{"Tavrune_FollowBones_Default.txt", "A\r\nB\r\n"}}, {"A", "B"}},
    {"EveryAsciiWhiteSpaceTrimmed", {{"Tavrune_FollowBones_Default.txt", " \t\v\f A \t\r\n"}}, {"A"}},
    {"ByteOrderMarkKept", {{"Tavrune_FollowBones_Default.txt", "\xEF\xBB\xBFNPC Head [Head]\n"}},
     {"\xEF\xBB\xBFNPC Head [Head]"}},
    {"TwoFilesNamingTheSameNode",
     {{"Tavrune_FollowBones_Default.txt", "NPC Head [Head]\n"}, {"Tavrune_FollowBones_Mine.cfg", "NPC Head [Head]"}},
     {"NPC Head [Head]", "NPC Head [Head]"}},
    {"ThePrefixAloneIsAName", {{"Tavrune_FollowBones_", "A\n"}}, {"A"}},
    {"OtherLetterCaseIgnored",
     {{"tavrune_followbones_lower.txt", "Lower\n"}, {"TAVRUNE_FOLLOWBONES_UPPER.txt", "Upper\n"},
      {"Tavrune_FollowBones_Default.txt", "A\n"}},
     {"A"}},
    {"OtherNamesIgnored",
     {{"Tavrune.json", "{}"}, {"Tavrune_FollowBone.txt", "Short\n"}, {"xTavrune_FollowBones_.txt", "Longer\n"},
      {"Tavrune_FollowBones_Default.txt", "A\n"}},
     {"A"}},
    {"SubfoldersIgnored",
     {{"Tavrune_FollowBones_Folder/Tavrune_FollowBones_Inner.txt", "Inner\n"},
      {"Tavrune_FollowBones_Default.txt", "A\n"}},
     {"A"}},
    {"NamesBeyondTheSystemCodePage",
     {{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.esp", "Other\n"},
      {"Tavrune_FollowBones_\xE6\x97\xA5\xE6\x9C\xAC.txt", "A\n"}},
     {"A"}},
    {"NoLimitOnALinesLength", {{"Tavrune_FollowBones_Default.txt", std::string(10000, 'n') + "\n"}},
     {std::string(10000, 'n')}},
};

class BoneList : public ConfigTest, public testing::WithParamInterface<BoneListCase> {};

TEST_P(BoneList, HoldsTheNamesOfEveryListFileWithoutAWarning) {
  // The name goes through std::u8string because a path built from a plain string would be read in
  // the system code page on Windows, which breaks the names that are not ASCII.
  for (const auto& [name, content] : GetParam().files)
    sim::WriteFile(scratch.PluginsFolder() / std::u8string(name.begin(), name.end()), content);
  Config::LoadBonesList();
  std::vector<std::string> bones = FollowBones();
  std::vector<std::string> expected = GetParam().bones;
  // Only cases with several files are sorted. FileOrderAndNoLastLineEnd has one file and is
  // compared as read, so B, A, C proves that the order of lines is kept.
  if (GetParam().files.size() > 1) {  // the folder's own listing order
    std::sort(bones.begin(), bones.end());
    std::sort(expected.begin(), expected.end());
  }
  EXPECT_EQ(bones, expected);
  EXPECT_EQ(DialogText(dialogs), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BoneList, testing::ValuesIn(kBoneListCases),
                         [](const testing::TestParamInfo<BoneListCase>& info) { return std::string(info.param.name); });

struct FallbackCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas below capture nothing and get the
  // scratch folder as an argument.
  void (*prepare)(const sim::ScratchDirectory&);
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

const FallbackCase kFallbackCases[] = {
    {"NoListFile", [](const sim::ScratchDirectory&) {}},
    {"OnlyEmptyAndCommentLines",
     [](const sim::ScratchDirectory& scratch) {
       sim::WriteFile(scratch.PluginsFolder() / "Tavrune_FollowBones_Default.txt", "\n  \n// NPC Head [Head]\n");
     }},
    {"AnEmptyListFile",
     [](const sim::ScratchDirectory& scratch) {
       sim::WriteFile(scratch.PluginsFolder() / "Tavrune_FollowBones_Default.txt", "");
     }},
    {"NoPluginFolder",
     [](const sim::ScratchDirectory& scratch) { std::filesystem::remove_all(scratch.PluginsFolder()); }},
};

class BoneListFallback : public ConfigTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(BoneListFallback, WarnsOnceAndFollowsTheThirdPersonCameraNode) {
  GetParam().prepare(scratch);
  Config::LoadBonesList();
  EXPECT_EQ(FollowBones(), std::vector<std::string>{"Camera3rd [Cam3]"});
  // The whole text is compared, so a second warning would make the test fail as well.
  EXPECT_EQ(DialogText(dialogs), kFallbackWarning);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoneListFallback, testing::ValuesIn(kFallbackCases),
                         [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, TheLoadAtStartUpFillsTheBoneListAfterTheSettings) {
  WriteBoneList();
  Config::ReadConfigFile();
  EXPECT_EQ(FollowBones(), std::vector<std::string>{"NPC Head [Head]"});
}

TEST(Trim, RemovesAsciiWhiteSpaceFromBothEndsOnly) {
  // Bytes 0xA0 and 0x85 stay, though some locales class them as white space: trimming them could
  // cut a UTF-8 character apart. The last case gives its length, because the zero byte would
  // otherwise end the string; it is not trimmed either.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"  a  b \r", "a  b"},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
      {"\x85x\x85", "\x85x\x85"},
      {std::string("\0x", 2), std::string("\0x", 2)},
  };
  for (const auto& [text, trimmed] : cases) {
    // Trim changes its argument in place, and the table is const.
    std::string result = text;
    Config::Trim(result);
    EXPECT_EQ(result, trimmed) << '"' << text << '"';
  }
}

}  // namespace
