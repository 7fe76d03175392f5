// One frame of the camera's reading of the game: the camera state, the player's action, the offset
// group, the four offsets and the interpolation switch, on the simulated player. The camera runs it
// every frame, so it must stay far below a frame's budget and allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation/allocation_counter.h"
#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "game/game_actor.h"
#include "game/game_player_camera.h"
#include "offsets/address_database.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace {

struct Situation {
  sim::SimulatedGame game;
  sim::ActorProcess process;
  sim::LoadedData loadedData;
  sim::SceneObject root, headNode, faceNode;
  sim::Weapon staff{8};
  sim::Spell spell{0, 1, 1};
  sim::Race race{"Nord"};

  // Third person, walking with a staff and its spell drawn: every weapon test runs, the game's type
  // cast included. With compatIFPV the face node is searched in every camera-mode test.
  explicit Situation(bool compatIFPV) {
    game.WriteDatabase();
    Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    *Config::GetCurrentConfig() = Config::UserConfig();
    Config::GetCurrentConfig()->compatIFPV = compatIFPV;
    sim::ActorFields player = game.player.Actor();
    player.SetProcess(&process);
    player.SetLoadedData(&loadedData);
    player.SetRace(race.Address());
    player.SetSpell(0, spell.Address());
    player.SetMovementBits(sim::Bits({0, 2, 6}));
    player.SetActionBits(sim::Bits({6}));
    process.SetEquipped(0, staff.Address());
    loadedData.SetRoot(&root);
    root.AddDescendant("NPC Head [Head]", headNode);
    root.AddDescendant("BSFaceGenNiNodeSkinned", faceNode);
    game.camera.SetCurrentState(sim::GameCamera::kThirdPersonSlot);
    game.camera.SetStateZoom(sim::GameCamera::kThirdPersonSlot, 0.5f);
  }
  ~Situation() { Offsets::GetDatabase().Reset(); }

  const GameActor* Player() { return static_cast<const GameActor*>(game.player.Address()); }
  const GamePlayerCamera* Camera() { return static_cast<const GamePlayerCamera*>(game.camera.Singleton()); }
};

void Frame(Camera::TavruneCamera& camera, const GameActor* player, const GamePlayerCamera* gameCamera) {
  camera.currentState = GameState::GetCameraState(player, gameCamera);
  const GameState::PlayerAction action = camera.UpdateActionState(player, gameCamera);
  camera.offsetGroup = camera.GetOffsetGroup(action);
  benchmark::DoNotOptimize(camera.GetCurrentCameraOffset(player, gameCamera));
  benchmark::DoNotOptimize(camera.IsInterpolationEnabled(player));
}

void CameraSituationFrame(benchmark::State& state) {
  Situation situation(state.range(0) != 0);
  Camera::TavruneCamera camera;
  const GameActor* player = situation.Player();
  const GamePlayerCamera* gameCamera = situation.Camera();
  Frame(camera, player, gameCamera);  // the face-node name is interned on the first call
  if (camera.currentState != GameState::CameraState::ThirdpersonCombat ||
      camera.currentActionState != GameState::PlayerAction::Walking) {
    state.SkipWithError("the simulated situation is not the one meant");
    return;
  }

  const std::int64_t allocationsBefore = allocation::Allocations();
  for (auto _ : state) Frame(camera, player, gameCamera);
  const std::int64_t allocations = allocation::Allocations() - allocationsBefore;

  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a frame allocated");
}
BENCHMARK(CameraSituationFrame)->ArgName("compatIFPV")->Arg(0)->Arg(1);

}  // namespace
