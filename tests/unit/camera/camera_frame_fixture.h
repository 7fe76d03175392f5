#pragma once
// The camera controller run frame by frame on the simulated game, as the per-frame hook runs it: the
// player standing at a known place with a followed head bone and a spine bone, the game in its
// third-person state with a known zoom and free-look rotation. The offsets' transitions, the smoothing
// and the lag clamps are off, so each frame's placement is exact, until a test turns one on.

#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "camera/tavrune_camera.h"
#include "camera_states/base_camera_state.h"
#include "config/user_config.h"
#include "crosshair/manager.h"
#include "game/game_camera_state.h"
#include "game/game_input_event.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "kit/string_cache.h"
#include "render/d3d_context.h"
#include "render/view_projection.h"
#include "sim/game_actor.h"
#include "sim/game_camera.h"
#include "sim/game_forms.h"
#include "sim/game_hud.h"
#include "sim/game_scene.h"
#include "unit/game_fixture.h"
#include "unit/glm_expect.h"

namespace test {

// The rotated offset as the camera's conventions give it: the distance along the view direction of
// (pitch, yaw), the side along the horizontal right of it, the up offset straight up.
inline glm::vec3 RotatedOffset(float side, float distance, float up, float pitch, float yaw) {
  const glm::vec3 forward(std::cos(pitch) * std::sin(yaw), std::cos(pitch) * std::cos(yaw), -std::sin(pitch));
  const glm::vec3 right(std::cos(yaw), -std::sin(yaw), 0.0f);
  return forward * distance + right * side + glm::vec3(0.0f, 0.0f, up);
}

inline glm::vec3 Vec(const sim::Point& point) { return {point.x, point.y, point.z}; }

// Where the fixture's followed bones stand.
inline constexpr float kHeadZ = 170.0f;
inline constexpr float kSpineZ = 120.0f;

class CameraFrameTest : public CameraTest {
 protected:
  static constexpr float kPitch = 0.2f;
  static constexpr float kYaw = 0.7f;
  static constexpr float kZoom = 0.1f;  // 0.3 above the game's minimum

  CameraFrameTest() {
    Settings().enableOffsetInterpolation = false;
    Settings().enableZoomInterpolation = false;
    Settings().enableFOVInterpolation = false;
    Settings().enableInterp = false;
    Settings().cameraDistanceClampXEnable = false;
    Settings().cameraDistanceClampYEnable = false;
    Settings().cameraDistanceClampZEnable = false;
    Settings().disableDeltaTime = true;
    Config::followBones = {StringCache::Ref("NPC Head [Head]")};
    player.SetPosition(100.0f, 200.0f, 50.0f);
    player.SetRotation(0.0f, 0.0f, 0.5f);
    head.SetWorldPosition(100.0f, 200.0f, kHeadZ);
    spine.SetWorldPosition(100.0f, 200.0f, kSpineZ);
    root.AddDescendant("NPC Head [Head]", head);
    root.AddDescendant("NPC Spine1 [Spn1]", spine);
    for (const std::size_t slot : {sim::GameCamera::kThirdPersonSlot, sim::GameCamera::kHorsebackSlot}) {
      camera.SetStateZoom(slot, kZoom);
      camera.SetLookRotation(slot, kPitch, kYaw);
    }
    camera.SetCurrentState(sim::GameCamera::kThirdPersonSlot);
    camera.CameraObject().Node().SetWorldPosition(-5.0f, -6.0f, -7.0f);
    game.hud.ClearCalls();  // what the crosshair read when the camera was made
  }
  ~CameraFrameTest() override { Config::followBones.clear(); }

  GamePlayer* PlayerObject() { return static_cast<GamePlayer*>(game.player.Address()); }
  GamePlayerCamera* PlayerCamera() { return static_cast<GamePlayerCamera*>(camera.Singleton()); }
  Crosshair::Manager& Crosshair() { return *controller.crosshairManager; }

  // The HUD crosshair moved and resized off its own place and size, with size manipulation on and
  // its enablement to be sent again: from here every request of the camera's writes to the HUD.
  void UnsettleHUDCrosshair() {
    Settings().enableCrosshairSizeManip = true;
    Crosshair().SetCrosshairPosition({1.0, 2.0});
    Crosshair().SetCrosshairSize({3.0, 4.0});
    Crosshair().InvalidateEnablement();
    game.hud.ClearCalls();
  }
  // What the HUD receives when the camera shows its crosshair at its own place and size after
  // UnsettleHUDCrosshair: the values the game's HUD held when the camera was made.
  static std::vector<sim::GameHUD::Call> ShownAtItsOwnPlace() {
    using sim::GameHUD;
    return {GameHUD::Invoke("call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(true)}),
            GameHUD::Set(GameHUD::kCrosshairX, GameHUD::kGameCrosshairX),
            GameHUD::Set(GameHUD::kCrosshairY, GameHUD::kGameCrosshairY),
            GameHUD::Set(GameHUD::kSizeWidth, GameHUD::kGameCrosshairWidth),
            GameHUD::Set(GameHUD::kSizeHeight, GameHUD::kGameCrosshairHeight)};
  }
  static std::vector<sim::GameHUD::Call> Hidden() {
    using sim::GameHUD;
    return {GameHUD::Invoke("call", {GameHUD::String("SetCrosshairEnabled"), GameHUD::Bool(false)})};
  }

  // One game frame of the hooked update: true when the camera took the game's update over. The game
  // sets its extra field of view anew first, as it does every frame.
  bool Frame(double seconds = 1.0 / 60.0) {
    now += seconds;
    SetClock(now, now - seconds);
    sim::GameCamera::ExtraFieldOfView() = camera.gameExtraFieldOfView;
    if (controller.PreGameUpdate(PlayerObject(), PlayerCamera(), &next)) return true;
    controller.UpdateCamera(PlayerObject(), PlayerCamera(), &next);
    return false;
  }

  // The Present hook's draw callback, in a window of 160 by 120: the crosshair is handed the projection
  // of the camera's frustum times the view from `position`, turned to (pitch, yaw).
  void ExpectDrawnFrom(const glm::vec3& position, const glm::vec2& rotation) {
    const glm::vec2 savedWindow = Render::d3dContext.windowSize;
    Render::d3dContext.windowSize = {160.0f, 120.0f};
    Render::_D3DContext context;
    controller.Render(context);
    const glm::mat4 expected =
        Render::GetProjectionMatrix(controller.frustum) * Render::GetViewMatrix(position, rotation);
    EXPECT_PRED_FORMAT3(MatrixNear, Crosshair().perFrameData.matProjView, expected, 1e-4f);
    Render::d3dContext.windowSize = savedWindow;
  }

  // The unsmoothed standing offset of the fixture in the third-person state: (side, distance, up).
  glm::vec3 StandingOffset() const {
    const Config::UserConfig& settings = Config::currentConfig;
    const float distance =
        -(settings.minCameraFollowDistance + (kZoom - Config::gameConfig.fMinCurrentZoom) * settings.zoomMul) +
        settings.standing.zoomOffset;
    return {settings.standing.sideOffset, distance, settings.standing.upOffset};
  }
  glm::vec3 WorldTarget() const { return {100.0f, 200.0f, kHeadZ}; }
  glm::vec3 ExpectedPosition() const {
    const glm::vec3 offset = StandingOffset();
    return WorldTarget() + RotatedOffset(offset.x, offset.y, offset.z, kPitch, kYaw);
  }
  glm::vec3 CameraObjectPosition() { return Vec(camera.CameraObject().Node().WorldPosition()); }
  // The player's hands: a bow, drawn and aimed (the game holds the aim bit).
  void AimBow() {
    Hold(bow.Address());
    player.SetActionBits(sim::Bits({kWeaponDrawnBit}));
    player.SetMovementBits(sim::Bits({31}));
  }

  // The game's "Dialogue Menu" opening or closing, as the menu hook reports it.
  void Dialogue(bool opening) {
    const GameMenuOpenCloseEvent event{StringCache::Ref(), opening};
    controller.OnMenuOpenClose(Camera::MenuKind::Dialogue, &event);
  }

  double now = 10.0;
  GameCameraStateHolder next{nullptr};
  sim::SceneObject head;
  sim::SceneObject spine;
  sim::Weapon bow{7};
};

}  // namespace test
