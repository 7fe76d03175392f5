#pragma once
// What a camera state the plugin drives does: it begins without ado, places the camera every frame,
// and hands its smoothing on to the next state's object when it ends. The three driven states differ
// only by the situation the controller classifies, so they share this.

#include "camera_states/base_camera_state.h"

namespace Camera::State {

class DrivenState : public BaseCameraState {
 public:
  using BaseCameraState::BaseCameraState;

  void OnBegin(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera,
               BaseCameraState* fromState) override;
  void OnEnd(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera, BaseCameraState* toState) override;
  void Update(GamePlayer* player, GameActor* target, GamePlayerCamera* gameCamera) override;
};

}  // namespace Camera::State
