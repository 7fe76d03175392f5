/*
 * Places the camera through the base class on each update and, on ending, passes the interpolation
 * state on, so smoothing continues across the switch.
 */
#include "camera_states/driven_state.h"

namespace Camera::State {

void DrivenState::OnBegin(GamePlayer*, GameActor*, GamePlayerCamera*, BaseCameraState*) {}

void DrivenState::OnEnd(GamePlayer*, GameActor*, GamePlayerCamera*, BaseCameraState* toState) {
  CopyInterpolationStateTo(toState);
}

void DrivenState::Update(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera) {
  PlaceCamera(player, target, gameCamera);
}

}  // namespace Camera::State
