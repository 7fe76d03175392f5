// The two aim detours as the game calls them, through the detoured entries of the simulated game's
// functions: the camera-offset vector in third person, which the game may ask for every frame, and the
// launch of one of the player's arrows with both of its shooter look-ups. Neither may allocate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "allocation/allocation_counter.h"
#include "camera/tavrune_camera.h"
#include "config/user_config.h"
#include "hooks/aim_detours.h"
#include "offsets/address_database.h"
#include "plugin.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/simulated_game.h"

namespace {

constexpr std::uint32_t kPlayerHandle = 0x14;

struct AimScene {
  sim::SimulatedGame game;
  sim::ActorProcess process;
  sim::Weapon bow{7};
  sim::ProjectileForm arrow{0.0f, 5000.0f};

  // Third person with a bow drawn; the controller aims along (0.2, 0.7).
  AimScene() {
    game.WriteDatabase();
    Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    *Config::GetCurrentConfig() = Config::UserConfig();
    sim::ActorFields player = game.player.Actor();
    player.SetProcess(&process);
    player.SetActionBits(sim::Bits({6}));
    process.SetEquipped(0, bow.Address());
    game.camera.SetCurrentState(sim::GameCamera::kThirdPersonSlot);
    game.services.references[kPlayerHandle] = game.player.Address();
    game.projectiles.firstPowerFactor = 0.5f;
    std::atomic_store(&Plugin::camera, std::make_shared<Camera::TavruneCamera>());
    Plugin::camera->currentState = GameState::CameraState::ThirdpersonCombat;
    Plugin::camera->rotation.SetEuler(0.2f, 0.7f);
    InstallAimDetours();
  }
  ~AimScene() {
    std::atomic_store(&Plugin::camera, std::shared_ptr<Camera::TavruneCamera>());
    Offsets::GetDatabase().Reset();
  }
};

void CountAllocations(benchmark::State& state, std::int64_t before) {
  const std::int64_t allocations = allocation::Allocations() - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("the detour allocated");
}

void CameraOffsetInThirdPerson(benchmark::State& state) {
  AimScene scene;
  void* camera = scene.game.camera.Singleton();
  if (sim::GameCameraOffset::Ask(camera, false) != sim::Point{0.0f, 0.0f, 0.0f}) {
    state.SkipWithError("the simulated scene is not the one meant");
    return;
  }
  const std::int64_t before = allocation::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(sim::GameCameraOffset::Ask(camera, false));
  CountAllocations(state, before);
}
BENCHMARK(CameraOffsetInThirdPerson);

void PlayersArrowLaunch(benchmark::State& state) {
  AimScene scene;
  sim::Projectile projectile(&scene.arrow, kPlayerHandle);
  sim::GameProjectiles::Launch(projectile);
  if (projectile.Velocity() == sim::GameProjectiles::kGameVelocity) {
    state.SkipWithError("the game launched the arrow, not the plugin");
    return;
  }
  const std::int64_t before = allocation::Allocations();
  for (auto _ : state) sim::GameProjectiles::Launch(projectile);
  CountAllocations(state, before);
}
BENCHMARK(PlayersArrowLaunch);

}  // namespace
