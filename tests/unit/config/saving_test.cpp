// How a save writes the settings and preset files where the plugin folder is not a plain folder of
// plain files: files that a mod manager deployed as links, and a temporary name already taken.
#include <gtest/gtest.h>

#include "unit/config/save_layouts.h"

namespace {

class SaveInto : public test::SaveLayoutTest {};

TEST_P(SaveInto, WritesTheNewContentKeepingLinksAndWarnsOnlyWhenItCannotReplaceTheFile) {
  Config::currentConfig.zoomMul = 3.0f;

  saved.save();

  EXPECT_EQ(sim::ReadFile(file), saved.text());
  EXPECT_EQ(sim::ReadFile(staging), layout.linked ? saved.text() : oldContent);
  EXPECT_EQ(scratch.ReadLog(), layout.warns ? InPlaceWarning(saved.fileName) : "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveInto,
                         testing::Combine(testing::ValuesIn(test::kSavedFiles), testing::ValuesIn(test::kLayouts)),
                         test::SaveLayoutName);

}  // namespace
