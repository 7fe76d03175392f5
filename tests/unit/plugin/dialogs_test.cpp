/*
 * Raises the plugin's two kinds of message and checks the text each shows: the warning returns to
 * its caller once closed, while the fatal one logs its text and ends the process with code 1.
 */
#include "dialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sim/dialog_watcher.h"
#include "sim/scratch_directory.h"

namespace {

TEST(Dialogs, WarningBoxShowsItsTextUnderTheCaptionAndReturnsWhenClosed) {
  sim::DialogWatcher watcher;
  WarningBox(L"Something is off, play goes on.");
  EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"TavruneCamera: Something is off, play goes on."});
}

TEST(DialogsDeathTest, FailFatallyLogsTheTextThenEndsTheProcessShowingIt) {
  sim::ScratchDirectory scratch;
  // The statement runs in a child process, so the exit does not end the test run. The watcher
  // there puts the dialog's text on standard error, which the pattern is matched against.
  EXPECT_EXIT(
      {
        sim::DialogWatcher watcher(sim::DialogWatcher::Keep::OnStandardErrorOnly);
        IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
        IDebugLog::SetLogLevel(IDebugLog::kLevel_DebugMessage);
        FailFatally("Nothing works without this.");
      },
      testing::ExitedWithCode(1), "Nothing works without this\\.");
  EXPECT_EQ(scratch.ReadLog(), "Nothing works without this.\n");
}

}  // namespace
