// The crosshair manager's update with the arrow's predicted flight at its longest: a bow aimed along a
// hall whose far wall the arrow reaches on its 128th step, each step a pick ray into the world, the
// arc's 128 lines built and handed to the Present side, the world crosshair placed at the hit. After
// the line storage has grown no update may allocate. Beside it, the same 128 pick queries alone: what
// the prediction adds to them is the difference.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "allocation/allocation_counter.h"
#include "config/user_config.h"
#include "crosshair/manager.h"
#include "game/game_player.h"
#include "offsets/address_database.h"
#include "raycast/raycast.h"
#include "render/d3d_context.h"
#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_physics.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace {

constexpr glm::vec3 kBow{0.0f, -200.0f, 150.0f};
// (1 - 0.4) x 0.5 + 1 = 1.3 times 300: 24.375 units a step, so the wall at 2900 is met on step 128.
constexpr float kLaunchValue = 0.4f;
constexpr float kArrowSpeed = 300.0f;
constexpr float kGravity = 0.001f;  // 21 units of fall over the 8 seconds

struct AimedBow {
  sim::SimulatedGame game;
  sim::ActorProcess process;
  sim::LoadedData loadedData;
  sim::SceneObject root, weaponNode, arrowNode;
  sim::Weapon bow{7};
  sim::ProjectileForm arrows{kGravity, kArrowSpeed};
  sim::Ammo ammo{&arrows};
  Render::_D3DContext context;

  AimedBow() {
    game.WriteDatabase();
    Offsets::GetDatabase().LoadFile(1, 5, 97, 0);
    Config::UserConfig& settings = *Config::GetCurrentConfig();
    settings = Config::UserConfig();
    settings.useArrowPrediction = true;
    settings.drawArrowArc = true;
    settings.useWorldCrosshair = true;
    settings.maxArrowPredictionRange = 1e6f;
    Config::gameConfig.f3PArrowTiltUpAngle = 0.0f;
    sim::ActorFields player = game.player.Actor();
    player.SetProcess(&process);
    player.SetLoadedData(&loadedData);
    player.SetActionBits(sim::Bits({6}));
    player.SetMovementBits(sim::Bits({31}));
    loadedData.SetRoot(&root);
    process.SetEquipped(0, bow.Address());
    process.SetEquipped(1, bow.Address());
    bow.SetLaunchValue(kLaunchValue);
    game.player.SetEquippedAmmo(ammo.Address());
    sim::RegisterCastTarget(weaponNode.Address(), sim::kSceneNodeRecord);
    weaponNode.SetChildren({arrowNode.Address()});
    arrowNode.SetWorldPosition(kBow.x, kBow.y, kBow.z);
    root.AddDescendant("WEAPON", weaponNode);
    // The hall: a floor, its four walls, things on the floor beside the flight and two actors.
    sim::GamePhysics& physics = game.physics;
    physics.AddPlane({0, 0, 0}, {0, 0, 1});
    wall = &physics.AddBox({-3000, 2900, 0}, {3000, 3000, 600});
    physics.AddBox({-3000, -3000, 0}, {3000, -2900, 600});
    physics.AddBox({2900, -3000, 0}, {3000, 3000, 600});
    physics.AddBox({-3000, -3000, 0}, {-2900, 3000, 600});
    physics.AddObject({400, 900, 0}, {520, 1000, 80});
    physics.AddObject({-700, 1500, 0}, {-600, 1560, 200});
    physics.AddActor({-40, 1200, 0}, {40, 1260, 130});
    physics.AddActor({900, 2500, 0}, {960, 2560, 130});
    wall->PartOf(&wallNode);
  }
  ~AimedBow() {
    sim::UnregisterCastTarget(weaponNode.Address());
    *Config::GetCurrentConfig() = Config::UserConfig();
    Config::gameConfig = Config::GameConfig();
    Offsets::GetDatabase().Reset();
  }
  GamePlayer* Player() { return static_cast<GamePlayer*>(game.player.Address()); }

  sim::Body* wall = nullptr;
  sim::SceneObject wallNode;
};

void CrosshairUpdateWith128StepArc(benchmark::State& state) {
  AimedBow scene;
  // With a context: the Present side's objects stand in, so the arc's lines are built and handed over.
  Crosshair::Manager manager(&scene.context);
  manager.SetCrosshairType(Config::CrosshairType::Dot);
  const glm::mat4 worldToCamera(1.0f);
  const auto update = [&] { manager.Update(scene.Player(), nullptr, {0.0f, 0.0f}, worldToCamera); };
  scene.game.physics.ClearPickRays();
  update();
  manager.Render(scene.context, kBow, {0.0f, 0.0f}, GameFrustum{});
  if (scene.game.physics.PickRays().size() != Crosshair::Manager::kArcSteps ||
      manager.DrawnFrame().arcLines.size() != Crosshair::Manager::kArcSteps || !manager.DrawnFrame().drawWorldCrosshair) {
    state.SkipWithError("the flight is not 128 steps long, or does not end at the wall");
    return;
  }
  // The lines wait for a Present that does not come: the storage grows to its bound, then stays.
  for (int warm = 0; warm < 16; ++warm) update();
  const std::int64_t before = allocation::Allocations();
  std::int64_t updates = 0;
  for (auto _ : state) {
    update();
    ++updates;
  }
  const std::int64_t allocations = allocation::Allocations() - before;
  state.SetItemsProcessed(updates);
  state.counters["allocations/update"] = updates > 0 ? double(allocations) / double(updates) : 0.0;
  if (allocations != 0) state.SkipWithError("an update allocated");
}
BENCHMARK(CrosshairUpdateWith128StepArc)->Unit(benchmark::kMicrosecond);

void PickQueriesOf128StepArc(benchmark::State& state) {
  AimedBow scene;
  // The flight's own steps, as the prediction casts them.
  std::array<glm::vec4, Crosshair::Manager::kArcSteps + 1> points;
  {
    Crosshair::Manager manager(&scene.context);
    scene.game.physics.ClearPickRays();
    manager.Update(scene.Player(), nullptr, {0.0f, 0.0f}, glm::mat4(1.0f));
    const auto rays = scene.game.physics.PickRays();
    if (rays.size() != Crosshair::Manager::kArcSteps) {
      state.SkipWithError("the flight is not 128 steps long");
      return;
    }
    for (std::size_t step = 0; step < rays.size(); ++step) points[step] = rays[step].from / Raycast::hkpScale;
    points.back() = (rays.back().from + rays.back().ray) / Raycast::hkpScale;
  }
  for (glm::vec4& point : points) point.w = 0.0f;
  const std::int64_t before = allocation::Allocations();
  for (auto _ : state) {
    for (std::size_t step = 0; step < Crosshair::Manager::kArcSteps; ++step)
      benchmark::DoNotOptimize(Raycast::PickRay(points[step], points[step + 1]));
  }
  if (allocation::Allocations() != before) state.SkipWithError("a pick allocated");
}
BENCHMARK(PickQueriesOf128StepArc)->Unit(benchmark::kMicrosecond);

}  // namespace
