#pragma once
// The camera state on horseback.

#include "camera_states/driven_state.h"

namespace Camera::State {

class ThirdpersonHorseState final : public DrivenState {
 public:
  using DrivenState::DrivenState;
};

}  // namespace Camera::State
