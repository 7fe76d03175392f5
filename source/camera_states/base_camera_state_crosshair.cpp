/*
 * Chooses between three outcomes for the crosshair: hidden, updated in 3D from the aim rotation,
 * or reset through the camera. UpdateCrosshair decides from what the player has drawn and the
 * user's settings, and hands the 3D case to Update3DCrosshair.
 */
#include "camera/game_state.h"
#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "crosshair/manager.h"
#include "game/game_player.h"

namespace Camera::State {

void BaseCameraState::UpdateCrosshair(GamePlayer* player, GamePlayerCamera* gameCamera) {
  if (camera->IsDisabled()) return;
  const GameActor* actor = &player->actor;
  const Config::UserConfig& settings = *GetConfig();
  bool use3D = false;
  if (GameState::IsRangedWeaponDrawn(actor)) {
    // A ranged weapon that is drawn but not being aimed leaves this false, so it gets the reset
    // crosshair even with the 3D setting on.
    use3D = GameState::IsBowAiming(actor) && settings.use3DBowAimCrosshair;
  } else if (GameState::IsMagicDrawn(actor)) {
    use3D = settings.use3DMagicCrosshair;
  }

  Crosshair::Manager& crosshair = *camera->crosshairManager;
  if (GameState::IsWeaponDrawn(actor)) {
    // Drawn magic beside a melee weapon keeps the crosshair on screen despite the setting.
    if (settings.hideCrosshairMeleeCombat && GameState::IsMeleeWeaponDrawn(actor) && !GameState::IsMagicDrawn(actor)) {
      crosshair.SetCrosshairEnabled(false);
      return;
    }
    if (use3D) {
      Update3DCrosshair(player, gameCamera);
      return;
    }
    camera->ResetCrosshair();
    return;
  }
  if (settings.hideNonCombatCrosshair) {
    crosshair.SetCrosshairEnabled(false);
  } else {
    camera->ResetCrosshair();
  }
}

void BaseCameraState::Update3DCrosshair(GamePlayer* player, GamePlayerCamera* gameCamera) {
  if (camera->IsDisabled()) return;
  camera->crosshairManager->Update(player, gameCamera, camera->GetAimRotation(camera->currentTarget, gameCamera),
                                   camera->worldToCamera);
}

}  // namespace Camera::State
