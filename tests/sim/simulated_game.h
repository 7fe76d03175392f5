#pragma once
// The simulated game process the end-to-end tests load the plugin into: a scratch game folder, the
// host with its records, the game's objects and functions, and the address database that tells the
// plugin where they are. Later game areas join here, one file each.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sim/address_database_writer.h"
#include "sim/game_camera.h"
#include "sim/game_camera_offset.h"
#include "sim/game_controls.h"
#include "sim/game_hud.h"
#include "sim/game_launch_power.h"
#include "sim/game_physics.h"
#include "sim/game_player.h"
#include "sim/game_projectiles.h"
#include "sim/game_renderer.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_services.h"
#include "sim/game_strings.h"
#include "sim/game_world_to_screen.h"
#include "sim/host.h"
#include "sim/plugin_module.h"
#include "sim/scratch_directory.h"

namespace sim {

class SimulatedGame {
 public:
  // Lays out the game and lists where each game thing is; the database is written from that list
  // later, so a test may still take an entry out.
  SimulatedGame();
  // The script machine lets go of the plugin's natives before the plugin goes.
  ~SimulatedGame() { UnloadPlugin(); }

  // Members in construction order; the plugin is unloaded first, the game folder removed last.
  ScratchDirectory scratch;
  Host host;
  GameRenderer renderer;
  GamePlayer player;
  GameCamera camera{player};
  GamePhysics physics{player, camera};
  GameControls controls;
  GameServices services;
  GameHUD hud;
  GameCameraOffset cameraOffset;
  GameProjectiles projectiles;
  // Database ID -> address of the game thing in this process. The IDs are the simulated game's own,
  // named once each beside the game thing, as its byte layouts are: the plugin names them apart, so a
  // wrong ID on either side shows up as a failing test instead of being repeated on both.
  std::map<std::uint64_t, const void*> gameThings;

  // The database of the game things, for a test to write as it is or spoil first.
  AddressDatabaseWriter Database() const;
  void WriteDatabase() const;
  PluginModule& Plugin();
  bool Query();
  bool Load();
  // The host's start-up as the game has it: the database written, then query and load; true when
  // both answered true.
  bool StartPlugin();
  void UnloadPlugin();
  // True while the plugin's module is still part of the process (after UnloadPlugin it must not be).
  bool PluginStillMapped() const;
  std::string Log() const { return scratch.ReadLog(); }

 private:
  std::optional<PluginModule> plugin;
};

}  // namespace sim
