#pragma once
// The camera state in the third person with a weapon drawn.

#include "camera_states/driven_state.h"

namespace Camera::State {

class ThirdpersonCombatState final : public DrivenState {
 public:
  using DrivenState::DrivenState;
};

}  // namespace Camera::State
