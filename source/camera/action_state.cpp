#include "camera/tavrune_camera.h"

namespace Camera {

GameState::PlayerAction TavruneCamera::UpdateActionState(const GameActor* player, const GamePlayerCamera* camera) {
  const GameState::PlayerAction action = GameState::GetPlayerAction(player, camera, currentState, thirdPersonActive);
  if (action != currentActionState) {
    lastActionState = currentActionState;
    currentActionState = action;
    OnActionStateChanged(player, action, lastActionState);
  }
  return action;
}

// A place to react to a change of action; the offsets follow through their transitions instead.
void TavruneCamera::OnActionStateChanged(const GameActor*, GameState::PlayerAction, GameState::PlayerAction) {}

}  // namespace Camera
