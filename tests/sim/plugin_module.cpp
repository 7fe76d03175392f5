/*
 * Copies the package from the test executable's folder into the plugin folder, loads the module
 * from there and finds its two entry points. A module that does not load or lacks an entry point
 * makes the constructor throw.
 */
#include "sim/plugin_module.h"

#include <stdexcept>

#include "sim/system.h"

namespace sim {

namespace {

// What the package puts into the game's plugin folder.
constexpr const char* kPackageFiles[] = {TAVRUNE_PLUGIN_FILE, "Tavrune_FollowBones_Default.txt"};

}  // namespace

PluginModule::PluginModule(const std::filesystem::path& pluginsFolder) {
  // Existing files are overwritten, so the module loaded is the one just built, not an earlier
  // copy.
  for (const char* file : kPackageFiles)
    std::filesystem::copy_file(ExecutableFolder() / file, pluginsFolder / file,
                               std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path installed = pluginsFolder / TAVRUNE_PLUGIN_FILE;
  handle = LoadModule(installed);
  if (handle == nullptr) throw std::runtime_error("the plugin module does not load: " + installed.string());
  query = reinterpret_cast<QueryFunction>(FindExport(handle, "SKSEPlugin_Query"));
  load = reinterpret_cast<LoadFunction>(FindExport(handle, "SKSEPlugin_Load"));
  if (query == nullptr || load == nullptr) throw std::runtime_error("the plugin module lacks its entry points");
}

PluginModule::~PluginModule() { Unload(); }

bool PluginModule::Query(Host& host) { return query(&host.record, &host.info); }

bool PluginModule::Load(Host& host) { return load(&host.record); }

void PluginModule::Unload() {
  // Makes a second call harmless, so the destructor can follow an explicit Unload. Query and Load
  // need the module still loaded.
  if (handle == nullptr) return;
  UnloadModule(handle);
  handle = nullptr;
}

}  // namespace sim
