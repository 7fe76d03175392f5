#pragma once
// The camera state in the third person with no weapon drawn.

#include "camera_states/driven_state.h"

namespace Camera::State {

class ThirdpersonState final : public DrivenState {
 public:
  using DrivenState::DrivenState;
};

}  // namespace Camera::State
