#pragma once
// The built plugin, installed into the game's plugin folder with the rest of its package and loaded
// from there the way the host loads it (dlopen on POSIX, LoadLibrary on Windows), with its two entry
// points.

#include <filesystem>

#include "sim/host.h"

namespace sim {

class PluginModule {
 public:
  explicit PluginModule(const std::filesystem::path& pluginsFolder);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool Query(Host& host);
  bool Load(Host& host);
  // Unloads the module: its static objects are destroyed in the order the plugin relies on.
  void Unload();
  bool Loaded() const { return handle != nullptr; }

 private:
  using QueryFunction = bool (*)(const HostInterfaceRecord*, PluginInfoRecord*);
  using LoadFunction = bool (*)(const HostInterfaceRecord*);

  void* handle = nullptr;
  QueryFunction query = nullptr;
  LoadFunction load = nullptr;
};

}  // namespace sim
