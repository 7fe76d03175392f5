#include "sim/simulated_game.h"

#include "sim/system.h"

namespace sim {

SimulatedGame::SimulatedGame()
    : gameThings{
          {kRenderShutdownId, GameRenderer::ShutdownFunction()},
          {kPlayerPointerId, GamePlayer::PointerVariable()},
          {kPlayerCameraId, GameCamera::SingletonVariable()},
          {kPlayerControlsId, GameControls::SingletonVariable()},
          {kInternedStringConstructorId, GameStrings::ConstructorFunction()},
          {kLookupReferenceByHandleId, GameServices::LookupFunction()},
          {kHeapId, GameServices::HeapObject()},
          {kHeapAllocateId, GameServices::AllocateFunction()},
          {kHeapFreeId, GameServices::FreeFunction()},
          {kRuntimeCastId, RuntimeCastFunction()},
          {kWorldToScreenId, GameWorldToScreen::RoutineFunction()},
          {kWorldToCameraMatrixId, GameWorldToScreen::Matrix()},
          {kCellWorldId, GamePhysics::CellWorldFunction()},
          {kHullCastId, GamePhysics::HullCastFunction()},
          {kSceneObjectOfCollidableId, GamePhysics::SceneObjectFunction()},
      } {}

AddressDatabaseWriter SimulatedGame::Database() const {
  AddressDatabaseWriter database;
  for (const auto& [id, address] : gameThings) database.Place(id, address);
  return database;
}

void SimulatedGame::WriteDatabase() const { Database().Write(); }

PluginModule& SimulatedGame::Plugin() {
  if (!plugin) plugin.emplace(scratch.PluginsFolder());
  return *plugin;
}

bool SimulatedGame::Query() { return Plugin().Query(host); }

bool SimulatedGame::Load() { return Plugin().Load(host); }

bool SimulatedGame::StartPlugin() {
  WriteDatabase();
  return Query() && Load();
}

void SimulatedGame::UnloadPlugin() { plugin.reset(); }

bool SimulatedGame::PluginStillMapped() const { return ModuleLoaded(scratch.PluginsFolder() / TAVRUNE_PLUGIN_FILE); }

}  // namespace sim
