#include "crosshair/manager.h"

namespace Crosshair {

void Manager::SetCrosshairEnabled(bool enabled) {
  Record({.operation = Operation::SetCrosshairEnabled, .enabled = enabled});
}

void Manager::ResetCrosshairPosition() { Record({.operation = Operation::ResetCrosshairPosition}); }

void Manager::ResetCrosshairSize() { Record({.operation = Operation::ResetCrosshairSize}); }

void Manager::InvalidateEnablement() { Record({.operation = Operation::InvalidateEnablement}); }

void Manager::SetCrosshairType(Config::CrosshairType type) {
  Record({.operation = Operation::SetCrosshairType, .type = type});
}

void Manager::Update(GamePlayer*, GamePlayerCamera*, const glm::vec2& aimRotation, const glm::mat4& worldToCamera) {
  Record({.operation = Operation::Update, .rotation = aimRotation, .worldToCamera = worldToCamera});
}

void Manager::Render(Render::_D3DContext&, const glm::vec3& cameraPosition, const glm::vec2& cameraRotation,
                     const GameFrustum&) {
  Record({.operation = Operation::Render, .rotation = cameraRotation, .position = cameraPosition});
}

void Manager::ClearCalls() {
  kept = 0;
  count = 0;
}

void Manager::Record(const Call& call) {
  if (kept < kKeptCalls) calls[kept++] = call;
  ++count;
}

}  // namespace Crosshair
