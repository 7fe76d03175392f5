// The plugin module as the host handles it: installed, loaded, and unloaded again.
#include "sim/plugin_module.h"

#include <gtest/gtest.h>

#include "sim/scratch_directory.h"
#include "sim/system.h"

namespace {

TEST(PluginModule, LoadsFromThePluginFolderAndLeavesTheProcessWhenUnloaded) {
  sim::ScratchDirectory scratch;
  const std::filesystem::path installed = scratch.PluginsFolder() / TAVRUNE_PLUGIN_FILE;
  sim::PluginModule plugin(scratch.PluginsFolder());
  EXPECT_TRUE(sim::ModuleLoaded(installed));
  plugin.Unload();
  EXPECT_FALSE(sim::ModuleLoaded(installed)) << "nothing in the module may keep it loaded";
}

}  // namespace
