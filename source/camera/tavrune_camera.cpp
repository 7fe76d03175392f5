#include "camera/tavrune_camera.h"

#include "camera_states/thirdperson_combat_state.h"
#include "camera_states/thirdperson_horse_state.h"
#include "camera_states/thirdperson_state.h"
#include "crosshair/manager.h"
#include "render/d3d_context.h"

namespace Camera {

namespace {

constexpr const char* kHeadBoneName = "NPC Head [Head]";
constexpr const char* kSpineBoneName = "NPC Spine1 [Spn1]";

constexpr std::size_t Entry(GameState::CameraState state) { return static_cast<std::size_t>(state); }

}  // namespace

TavruneCamera::TavruneCamera()
    : headBoneName(kHeadBoneName), spineBoneName(kSpineBoneName), config(Config::GetCurrentConfig()) {
  cameraStates[Entry(GameState::CameraState::Thirdperson)] = std::make_unique<State::ThirdpersonState>(this);
  cameraStates[Entry(GameState::CameraState::ThirdpersonCombat)] =
      std::make_unique<State::ThirdpersonCombatState>(this);
  cameraStates[Entry(GameState::CameraState::Horseback)] = std::make_unique<State::ThirdpersonHorseState>(this);
  crosshairManager = std::make_unique<Crosshair::Manager>();
  // Without rendering now, the camera never draws: the Present hook cannot come up later.
  if (Render::HasContext()) Render::OnPresent([this](Render::_D3DContext& context) { Render(context); });
}

// The crosshair goes first; then the state objects, the highest entry first (the array's own order of
// destruction), then the count on the game's camera object.
TavruneCamera::~TavruneCamera() { crosshairManager.reset(); }

void TavruneCamera::Render(Render::_D3DContext& context) {
  if (IsDisabled()) return;
  RenderView view;
  {
    const std::lock_guard<std::mutex> lock(renderViewLock);
    view = renderView;
  }
  crosshairManager->Render(context, view.position, view.rotation, view.frustum);
}

void TavruneCamera::PublishRenderView() {
  const std::lock_guard<std::mutex> lock(renderViewLock);
  renderView = {currentFrame.GetWorldPosition(), rotation.GetEuler(), frustum};
}

}  // namespace Camera
