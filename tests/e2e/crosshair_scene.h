#pragma once
// The scene of the crosshair's end-to-end tests: the player in third person looking straight along
// +y, a spell that a test may put in the first hand, its magic node at (0, 0, 150) and a wall 4000
// units ahead of it; the plugin started with the settings a test gives and the camera placed at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sim/game_actor.h"
#include "sim/game_forms.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_scene.h"
#include "sim/simulated_game.h"

namespace test {

inline constexpr std::uint32_t kPreLoadGame = 2;
inline constexpr std::uint32_t kPostLoadGame = 3;

class CrosshairThroughThePlugin : public testing::Test {
 protected:
  CrosshairThroughThePlugin() {
    player.SetLoadedData(&loadedData);
    player.SetProcess(&process);
    loadedData.SetRoot(&root);
    head.SetWorldPosition(0.0f, -100.0f, 170.0f);
    root.AddDescendant("NPC Head [Head]", head);
    sim::RegisterCastTarget(magicNode.Address(), sim::kSceneNodeRecord);
    magicNode.SetWorldPosition(0.0f, 0.0f, 150.0f);
    root.AddDescendant("NPC Head MagicNode [Hmag]", magicNode);
    camera.SetLookRotation(sim::GameCamera::kThirdPersonSlot, 0.0f, 0.0f);
    camera.SetCurrentState(sim::GameCamera::kThirdPersonSlot);
    camera.CameraObject().SetFrustum({-1.0f, 1.0f, 1.0f, -1.0f, 15.0f, 10000.0f, 0});
    game.physics.AddPlane({0.0f, 4000.0f, 0.0f}, {0.0f, -1.0f, 0.0f}).PartOf(&wall);
  }
  ~CrosshairThroughThePlugin() override { sim::UnregisterCastTarget(magicNode.Address()); }

  // The host's start-up, then rendering if a test asks for it (the first "about to load a save"
  // message), then a game: the camera is made.
  void Start(const std::string& keys, bool rendering = false) {
    const std::string still = R"("enableInterp": false, "enableOffsetInterpolation": false,
        "enableZoomInterpolation": false, "enableFOVInterpolation": false, )";
    sim::WriteFile(game.scratch.PluginsFolder() / "Tavrune.json", "{" + still + keys + "}");
    ASSERT_TRUE(game.StartPlugin());
    if (rendering) game.host.Send(kPreLoadGame);
    game.host.Send(kPostLoadGame);
    game.hud.ClearCalls();
  }
  void DrawSpell(bool drawn) {
    player.SetSpell(0, drawn ? spell.Address() : nullptr);
    player.SetActionBits(drawn ? sim::Bits({6}) : 0);
  }

  sim::SimulatedGame game;
  sim::ActorFields player = game.player.Actor();
  sim::GameCamera& camera = game.camera;
  sim::LoadedData loadedData;
  sim::ActorProcess process;
  sim::SceneObject root, head, magicNode, wall;
  sim::Spell spell{0, 1, 1};
};

}  // namespace test
