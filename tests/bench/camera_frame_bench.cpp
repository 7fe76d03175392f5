// One whole camera frame as the per-frame hook runs it around the game's own update (PreGameUpdate,
// then UpdateCamera) on the simulated game: the player standing in third person with the default
// settings (smoothing, separate height and local offset, the offsets' transitions, the lag clamps),
// its collision cast against a small world of a floor, walls and objects. A frame must stay far below
// a frame's budget and allocate nothing. The situation classification alone is CameraSituationFrame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation/allocation_counter.h"
#include "bench/walled_ground.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "frame_timer.h"
#include "game/game_camera_state.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "offsets/address_database.h"
#include "sim/game_actor.h"
#include "sim/game_physics.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace {

struct StandingPlayer {
  sim::SimulatedGame game;
  sim::ActorProcess process;
  sim::LoadedData loadedData;
  sim::SceneObject root, head, spine;

  StandingPlayer() {
    game.WriteDatabase();
    Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    *Config::GetCurrentConfig() = Config::UserConfig();
    Config::followBones = {StringCache::Ref("NPC Head [Head]"), StringCache::Ref("NPC Spine1 [Spn1]")};
    sim::ActorFields player = game.player.Actor();
    player.SetPosition(0.0f, 0.0f, 0.0f);
    player.SetRotation(0.0f, 0.0f, 0.3f);
    player.SetProcess(&process);
    player.SetLoadedData(&loadedData);
    loadedData.SetRoot(&root);
    head.SetWorldPosition(0.0f, 0.0f, 120.0f);
    spine.SetWorldPosition(0.0f, 0.0f, 90.0f);
    root.AddDescendant("NPC Spine1 [Spn1]", spine);
    root.AddDescendant("NPC Head [Head]", head);
    game.camera.SetCurrentState(sim::GameCamera::kThirdPersonSlot);
    game.camera.SetStateZoom(sim::GameCamera::kThirdPersonSlot, 0.2f);
    game.camera.SetLookRotation(sim::GameCamera::kThirdPersonSlot, 0.15f, 0.3f);
    // A floor, walls well away from the camera, and a few things standing about.
    sim::GamePhysics& physics = game.physics;
    bench::AddWalledGround(physics);
    physics.AddObject({400, 900, 0}, {520, 1000, 80});
    physics.AddActor({-40, 1200, 0}, {40, 1260, 130});
  }
  ~StandingPlayer() {
    Config::followBones.clear();
    Offsets::GetDatabase().Reset();
  }

  GamePlayer* Player() { return static_cast<GamePlayer*>(game.player.Address()); }
  GamePlayerCamera* Camera() { return static_cast<GamePlayerCamera*>(game.camera.Singleton()); }
};

void Frame(Camera::TavruneCamera& camera, GamePlayer* player, GamePlayerCamera* gameCamera,
           GameCameraStateHolder& next) {
  FrameTimer::previousTime = FrameTimer::currentTime;
  FrameTimer::currentTime += 1.0 / 60.0;
  if (!camera.PreGameUpdate(player, gameCamera, &next)) camera.UpdateCamera(player, gameCamera, &next);
}

void CameraWholeFrame(benchmark::State& state) {
  StandingPlayer scene;
  Camera::TavruneCamera camera;
  GamePlayer* player = scene.Player();
  GamePlayerCamera* gameCamera = scene.Camera();
  GameCameraStateHolder next{nullptr};
  const int castsBefore = scene.game.physics.CallCounts().hullCast;
  for (int frame = 0; frame < 120; ++frame) Frame(camera, player, gameCamera, next);  // past the transitions
  if (camera.currentState != GameState::CameraState::Thirdperson || !camera.config->enableInterp ||
      scene.game.physics.CallCounts().hullCast != castsBefore + 120) {
    state.SkipWithError("the simulated frame is not the one meant");
    return;
  }

  const std::int64_t allocationsBefore = allocation::Allocations();
  for (auto _ : state) {
    Frame(camera, player, gameCamera, next);
    benchmark::DoNotOptimize(camera.currentFrame);
  }
  const std::int64_t allocations = allocation::Allocations() - allocationsBefore;

  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a frame allocated");
}
BENCHMARK(CameraWholeFrame);

}  // namespace
