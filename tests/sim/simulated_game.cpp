/*
 * Binds the simulated game's functions, objects and variables to database IDs and drives the
 * plugin through its life against them. The constructor fills the ID-to-address map, Database
 * turns that map into a writer, and StartPlugin writes the file before running query and load on
 * one shared plugin module. Unloading releases the script registry first, then drops the module. A
 * test that spoils the database does so between construction and the write.
 */
#include "sim/simulated_game.h"

#include "sim/system.h"

namespace sim {

// The map is filled last of the public members, so player is already constructed when its address
// is taken here. An ID listed twice would keep its first address, since std::map ignores later
// duplicates.
SimulatedGame::SimulatedGame()
    : gameThings{
          {kRenderShutdownId, GameRenderer::ShutdownFunction()},
          {kRendererDataId, GameRenderer::RendererDataVariable()},
          {kRenderedFovId, GameRenderer::FieldOfView()},
          {kPlayerPointerId, GamePlayer::PointerVariable()},
          {kPlayerCameraId, GameCamera::SingletonVariable()},
          {kPlayerControlsId, GameControls::SingletonVariable()},
          {kInternedStringConstructorId, GameStrings::ConstructorFunction()},
          {kInternedStringSetId, GameStrings::SetFunction()},
          {kLookupReferenceByHandleId, GameServices::LookupFunction()},
          {kHeapId, GameServices::HeapObject()},
          {kHeapAllocateId, GameServices::AllocateFunction()},
          {kHeapFreeId, GameServices::FreeFunction()},
          {kRuntimeCastId, RuntimeCastFunction()},
          {kWorldToScreenId, GameWorldToScreen::RoutineFunction()},
          {kWorldToCameraMatrixId, GameWorldToScreen::Matrix()},
          {kUpdateCameraMatricesId, SceneCamera::UpdateMatricesFunction()},
          {kSlot3RotationId, GameCamera::Slot3RotationFunction()},
          {kExtraFieldOfViewId, GameCamera::ExtraFieldOfViewVariable()},
          {kNativeConstructorId, ScriptRegistry::ConstructorFunction()},
          {kNativeDestructorId, ScriptRegistry::DestructorFunction()},
          {kNativeParameterId, ScriptRegistry::ParameterFunction()},
          {kNativeSourceFileNameId, ScriptRegistry::SourceFileNameFunction()},
          {kNativeVariableNameId, ScriptRegistry::VariableNameFunction()},
          {kNativeCallId, ScriptRegistry::CallFunction()},
          {kScriptValueReleaseId, ScriptMachine::ReleaseFunction()},
          {kFramePageId, ScriptMachine::PageFunction()},
          {kFrameArgumentId, ScriptMachine::ArgumentFunction()},
          {kCellWorldId, GamePhysics::CellWorldFunction()},
          {kHullCastId, GamePhysics::HullCastFunction()},
          {kSceneObjectOfCollidableId, GamePhysics::SceneObjectFunction()},
          {kMenuManagerId, GameHUD::MenuManagerVariable()},
          {kUIStringsId, GameHUD::UIStringsVariable()},
          {kMenuNameHashId, GameHUD::NameHashFunction()},
          {kLaunchPowerBaseId, &GameLaunchPower::Base()},
          {kLaunchPowerScaleId, &GameLaunchPower::Scale()},
          {kCameraOffsetId, GameCameraOffset::Function()},
          {kProjectileLaunchId, GameProjectiles::LaunchFunction()},
          {kFirstPowerFactorId, GameProjectiles::FirstPowerFactorFunction()},
          {kSecondPowerFactorId, GameProjectiles::SecondPowerFactorFunction()},
          {kLookupHeldReferenceId, GameServices::HeldLookupFunction()},
          {kComparedShooterId, player.Address()},
          {kLaunchModeId, GameProjectiles::LaunchModeObject()},
      } {}

// Built anew from the map on each call, so an entry erased from gameThings beforehand is left out,
// while changes to the returned writer do not reach the map.
AddressDatabaseWriter SimulatedGame::Database() const {
  AddressDatabaseWriter database;
  for (const auto& [id, address] : gameThings) database.Place(id, address);
  return database;
}

void SimulatedGame::WriteDatabase() const { Database().Write(); }

// The module is created on first use and then shared by Query and Load. After UnloadPlugin the
// next call creates a new one.
PluginModule& SimulatedGame::Plugin() {
  if (!plugin) plugin.emplace(scratch.PluginsFolder());
  return *plugin;
}

bool SimulatedGame::Query() { return Plugin().Query(host); }

bool SimulatedGame::Load() { return Plugin().Load(host); }

// The database is written before the plugin module is created by Query. When query answers false,
// load is not run.
bool SimulatedGame::StartPlugin() {
  WriteDatabase();
  return Query() && Load();
}

// The registry must let go while the plugin's code is still mapped, so the order matters. The
// destructor comes here again after a test has unloaded by hand; resetting an empty optional does
// nothing.
void SimulatedGame::UnloadPlugin() {
  host.registry.Release();
  plugin.reset();
}

// Asks the system by path instead of looking at the optional, which is already empty after an
// unload.
bool SimulatedGame::PluginStillMapped() const { return ModuleLoaded(scratch.PluginsFolder() / TAVRUNE_PLUGIN_FILE); }

}  // namespace sim
