#pragma once
// The crosshair through the camera's frame on the simulated game. The camera looks straight along +y
// (pitch and yaw 0), so an unraised ray runs along the axis and a wall across it at y = d is met
// exactly d units away. The player's magic node stands at kHand and the bow's arrow node (the first
// child of its "WEAPON" node) at kBow, both on the y = 0 plane; the player holds nothing until a test
// draws a spell or aims a bow, which comes with arrows whose projectile falls with gravity 1 at 3000
// units a second.

#include <glm/vec3.hpp>

#include "crosshair/manager.h"
#include "sim/game_forms.h"
#include "sim/game_hud.h"
#include "sim/game_physics.h"
#include "sim/game_runtime_cast.h"
#include "sim/game_scene.h"
#include "unit/camera/camera_frame_fixture.h"

namespace test {

class CrosshairFrameTest : public CameraFrameTest {
 protected:
  static constexpr glm::vec3 kHand{0.0f, 0.0f, 150.0f};
  static constexpr glm::vec3 kBow{0.0f, 0.0f, 140.0f};
  static constexpr float kArrowSpeed = 3000.0f;
  static constexpr std::uint8_t kBowKind = 7;
  static constexpr std::uint8_t kCrossbowKind = 9;

  CrosshairFrameTest() {
    for (const std::size_t slot : {sim::GameCamera::kThirdPersonSlot, sim::GameCamera::kHorsebackSlot})
      camera.SetLookRotation(slot, 0.0f, 0.0f);
    for (sim::SceneObject* node : {&magicNode, &weaponNode}) sim::RegisterCastTarget(node->Address(), sim::kSceneNodeRecord);
    magicNode.SetWorldPosition(kHand.x, kHand.y, kHand.z);
    root.AddDescendant("NPC Head MagicNode [Hmag]", magicNode);
    weaponNode.SetChildren({arrowNode.Address()});
    arrowNode.SetWorldPosition(kBow.x, kBow.y, kBow.z);
    root.AddDescendant("WEAPON", weaponNode);
    ammo.SetProjectile(&arrows);
  }
  ~CrosshairFrameTest() override {
    for (sim::SceneObject* node : {&magicNode, &weaponNode}) sim::UnregisterCastTarget(node->Address());
  }

  void DrawSpell() {
    player.SetSpell(0, spell.Address());
    Draw();
  }
  // In both hands, as the game holds a bow, with the arrows equipped.
  void AimBowWithArrows(sim::Weapon& weapon) {
    Hold(weapon.Address(), weapon.Address());
    player.SetActionBits(sim::Bits({kWeaponDrawnBit}));
    player.SetMovementBits(sim::Bits({31}));
    game.player.SetEquippedAmmo(ammo.Address());
  }
  // Across the line of sight, `y` units ahead of the origins, facing them; a thing of the world.
  sim::Body& WallAt(float y) { return game.physics.AddPlane({0.0f, y, 0.0f}, {0.0f, -1.0f, 0.0f}).PartOf(&wall); }
  // An actor whose front faces the origins `y` units ahead.
  sim::PlacedReference& ActorAt(float y) { return game.physics.AddActor({-50.0f, y, 0.0f}, {50.0f, y + 100.0f, 300.0f}); }

  sim::SceneObject magicNode;
  sim::SceneObject weaponNode;
  sim::SceneObject arrowNode;
  sim::SceneObject wall;
  sim::Spell spell{0, 1, 1};
  sim::Weapon crossbow{kCrossbowKind};
  sim::ProjectileForm arrows{1.0f, kArrowSpeed};
  sim::Ammo ammo{nullptr};
};

}  // namespace test
