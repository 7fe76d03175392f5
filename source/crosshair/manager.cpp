// The manager's construction, its HUD writes, the kind it asks for, and the Present side's frame
// before the device takes over.
#include "crosshair/manager.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "crosshair/hud.h"
#include "frame_timer.h"
#include "game/game_movie_view.h"
#include "math/remap.h"
#include "render/d3d_context.h"
#include "render/view_projection.h"

namespace Crosshair {

namespace {

bool Finite(const glm::dvec2& value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// The number at `path`, when the movie holds a finite number there.
std::optional<double> ReadNumber(GameMovieView& view, const char* path) {
  GFxValue value;
  view.GetVariable(value, path);
  const std::optional<double> number = value.GetNumber();
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

}  // namespace

Manager::Manager() : Manager(::Render::HasContext() ? &::Render::GetContext() : nullptr) {}

Manager::Manager(const ::Render::_D3DContext* context)
    : weaponNodeName("WEAPON"), magicNodeName("NPC Head MagicNode [Hmag]") {
  ReadHUDInfo();
  if (context != nullptr) renderObjects.reset(CreateRenderObjects(*context, perFrameData));
}

Manager::~Manager() = default;

// A variable that is missing or holds no finite number leaves its field at its default: the kit's
// getter would stop the game there. Geometry that is not whole is not used: places and sizes made from
// its zeros would put the crosshair in the corner or shrink it to nothing, so until a later update
// reads it whole, the manager moves and resizes nothing. The enablement is left alone: a re-read must
// not forget a hide sent meanwhile.
void Manager::ReadHUDInfo() {
  GameMovieView* view = HUD::FindMovieView();
  if (view == nullptr) return;
  bool allRead = true;
  const auto read = [&](const char* path, double& field) {
    const std::optional<double> number = ReadNumber(*view, path);
    if (number) field = *number;
    allRead = allRead && number.has_value();
  };
  read(HUD::kCrosshairX, hudInfo.x);
  read(HUD::kCrosshairY, hudInfo.y);
  read(HUD::kCrosshairWidth, hudInfo.width);
  read(HUD::kCrosshairHeight, hudInfo.height);
  const GameRect rect = view->GetVisibleFrameRect();
  hudInfo.centerX = Math::Remap(0.5f, 0.0f, 1.0f, rect.left, rect.right);
  hudInfo.centerY = Math::Remap(0.5f, 0.0f, 1.0f, rect.top, rect.bottom);
  hudInfo.valid = allRead && Finite({hudInfo.centerX, hudInfo.centerY});
  if (!hudInfo.valid) return;
  hudState.position = {hudInfo.centerX, hudInfo.centerY};
  hudState.size = {hudInfo.width, hudInfo.height};
}

void Manager::SetCrosshairEnabled(bool enabled) {
  if (enabled == hudState.enabled && !hudState.invalidated) return;
  GameMovieView* view = HUD::FindMovieView();
  if (view == nullptr) return;
  const GFxValue arguments[] = {GFxValue::String(HUD::kSetEnabledFunction), GFxValue::Bool(enabled)};
  GFxValue result;
  view->Invoke(HUD::kCallMethod, result, arguments, 2);
  hudState.enabled = enabled;
  hudState.invalidated = false;
}

// The HUD crosshair's _x/_y are the values read from the HUD plus the offset of the point from the
// visible rectangle's centre: the centre writes the values read back.
void Manager::SetCrosshairPosition(const glm::dvec2& position) {
  if (!hudInfo.valid || position == hudState.position || !Finite(position)) return;
  GameMovieView* view = HUD::FindMovieView();
  if (view == nullptr) return;
  const GameRect rect = view->GetVisibleFrameRect();
  const glm::dvec2 written{
      position.x - (static_cast<double>(rect.right) + static_cast<double>(rect.left)) * 0.5 + hudInfo.x,
      position.y - (static_cast<double>(rect.bottom) + static_cast<double>(rect.top)) * 0.5 + hudInfo.y};
  if (!Finite(written)) return;
  view->SetVariable(HUD::kCrosshairX, GFxValue::Number(written.x), GameMovieView::kSetIfExists);
  view->SetVariable(HUD::kCrosshairY, GFxValue::Number(written.y), GameMovieView::kSetIfExists);
  hudState.position = position;
}

void Manager::SetCrosshairSize(const glm::dvec2& size) {
  if (!hudInfo.valid || size == hudState.size) return;
  if (!Config::GetCurrentConfig()->enableCrosshairSizeManip || !Finite(size)) return;
  GameMovieView* view = HUD::FindMovieView();
  if (view == nullptr) return;
  view->SetVariable(HUD::kSizeWidth, GFxValue::Number(size.x), GameMovieView::kSetIfExists);
  view->SetVariable(HUD::kSizeHeight, GFxValue::Number(size.y), GameMovieView::kSetIfExists);
  hudState.size = size;
}

void Manager::ResetCrosshairPosition() { SetCrosshairPosition({hudInfo.centerX, hudInfo.centerY}); }

void Manager::ResetCrosshairSize() { SetCrosshairSize({hudInfo.width, hudInfo.height}); }

void Manager::InvalidateEnablement() { hudState.invalidated = true; }

// The manager's own objects decide, not whether rendering is up now: a manager made before rendering
// came up has nothing to draw a kind with. Types are compared only once a kind was asked for, so the
// first request is never mistaken for the current one.
void Manager::SetCrosshairType(Config::CrosshairType type) {
  if (!renderObjects) return;
  if (requestedType && *requestedType == type) return;
  requestedType = type;
  exchange.RequestKind(type);
}

void Manager::Render(::Render::_D3DContext& context, const glm::vec3& cameraPosition,
                     const glm::vec2& cameraRotation, const GameFrustum& frustum) {
  const std::optional<glm::mat4> projView = ::Render::GetProjViewMatrix(cameraPosition, cameraRotation, frustum);
  if (projView) perFrameData.matProjView = *projView;
  perFrameData.curTime = static_cast<float>(FrameTimer::CurrentTime());
  drawnFrame.Clear();
  std::optional<Config::CrosshairType> kind;
  exchange.Take(drawnFrame, kind);
  // A matrix that is not finite never reaches the device: the frame draws nothing. The kind asked for
  // comes with every take, so it is made at the next frame that draws.
  if (renderObjects && projView) DrawFrame(*renderObjects, context, cameraPosition, kind);
}

std::optional<float> Manager::GetWorldCrosshairScale(float distance, bool hitCharacter) {
  const Config::UserConfig& settings = *Config::GetCurrentConfig();
  const float span = 2.0f * std::tan(::Render::GetFOV() * 0.5f) * distance;
  float base = 27.5f;
  if (settings.enableCrosshairSizeManip) {
    const float nearness = glm::clamp((kMaxRayLength - distance) / kMaxRayLength, 0.0f, 1.0f);
    base = Math::Remap(nearness, 0.0f, 1.0f, settings.crosshairMinDistSize, settings.crosshairMaxDistSize);
    if (hitCharacter) base += settings.crosshairNPCHitGrowSize;
  }
  const float scale = span * 0.001f * base * 0.0055f;
  if (!std::isfinite(scale)) return std::nullopt;
  return scale;
}

}  // namespace Crosshair
