/*
 * Opens the plugin's log in a scratch folder, writes one line at each of four levels and reads the
 * file back, expecting the first three in order.
 */
#include "log.h"

#include <gtest/gtest.h>

#include "sim/scratch_directory.h"

namespace {

TEST(DebugLog, OpensBelowTheDocumentsFolderCreatingItsFoldersAndKeepsLinesUpToTheFileLevel) {
  sim::ScratchDirectory scratch;
  IDebugLog::OpenInFolder(IDebugLog::kFolder_Personal, "\\My Games\\Skyrim Special Edition\\SKSE\\Tavrune.log");
  IDebugLog::SetLogLevel(IDebugLog::kLevel_Message);
  IDebugLog::SetPrintLevel(IDebugLog::kLevel_FatalError);
  LogError("error %d", 1);
  LogWarning("warning %s", "two");
  LogMessage("message");
  LogDebug("debug is above the file level");
  // Closed before the file is read back, so that no line is still waiting in a buffer.
  IDebugLog::Close();
  EXPECT_EQ(scratch.ReadLog(), "error 1\nwarning two\nmessage\n");
}

}  // namespace
