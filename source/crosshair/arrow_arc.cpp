// The arrow's predicted flight: a simple ballistic model stepped from the bow, a pick ray along every
// step, the first hit as the aimed point, and the steps up to it as fading lines.
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "camera/game_state.h"
#include "crosshair/manager.h"
#include "game/game_actor.h"
#include "game/game_form.h"
#include "game/game_launch_power.h"
#include "game/game_player.h"
#include "math/remap.h"
#include "raycast/raycast.h"
#include "render/view_projection.h"

namespace Crosshair {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// The gravity of a projectile form is in these units of game units per second squared.
constexpr float kGravityScale = 650.0f;

}  // namespace

void Manager::StepArrowArc(glm::vec3& position, glm::vec3& velocity, float gravity, float timeStep) {
  const glm::vec3 gravityVector(0.0f, 0.0f, gravity * kGravityScale);
  velocity = velocity - gravityVector * timeStep;
  position = position + velocity * timeStep;
}

// The full tilt raises the launch: the straight ray of a bow without prediction takes half of it.
std::optional<glm::vec3> Manager::GetArrowLaunchVelocity(GamePlayer* player, GamePlayerCamera*,
                                                         const GameAmmo* ammo, float, const glm::vec2& aimRotation) {
  const GameActor* actor = &player->actor;
  const Config::GameConfig& ini = *Config::GetGameConfig();
  const GameWeapon* weapon = GameState::GetEquippedWeapon(actor, false);
  const float* base = GameLaunchPower::Base();
  const float* scale = GameLaunchPower::Scale();
  if (weapon == nullptr || ammo->projectile == nullptr || base == nullptr || scale == nullptr) return std::nullopt;
  float tilt = 0.0f;
  if (GameState::IsCrossbowDrawn(actor))
    tilt = ini.f3PBoltTiltUpAngle * kRadiansPerDegree;
  else if (GameState::IsBowDrawn(actor))
    tilt = ini.f3PArrowTiltUpAngle * kRadiansPerDegree;
  const float pitch = -(aimRotation.x - tilt);
  const float yaw = aimRotation.y;
  const float power = (*base - weapon->launchValue) * *scale + 1.0f;
  const float speed = power * ammo->projectile->speed;
  return glm::vec3(std::cos(pitch) * speed * std::sin(yaw), std::cos(pitch) * speed * std::cos(yaw),
                   std::sin(pitch) * speed);
}

// The range test comes after the step's segment is kept, so the last segment may end beyond the range;
// a flight the range ends reports no hit and adds no lines.
bool Manager::ComputeArrowArc(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
                              const glm::vec3& origin, glm::vec3& hitPos, bool& hitCharacter) {
  const GameAmmo* ammo = player->actor.GetEquippedAmmo();
  if (ammo == nullptr || ammo->projectile == nullptr) return false;
  const float gravity = ammo->projectile->gravity;
  const std::optional<glm::vec3> launch = GetArrowLaunchVelocity(player, camera, ammo, gravity, aimRotation);
  if (!launch) return false;
  const Config::UserConfig& settings = *Config::GetCurrentConfig();

  glm::vec3 velocityVector = *launch;
  glm::vec3 lastPos = origin;
  glm::vec3 curPos = origin;
  std::array<ArcSegment, kArcSteps> points;
  std::uint8_t segmentCount = 0;
  bool hit = false;
  for (std::size_t step = 0; step < kArcSteps; ++step) {
    StepArrowArc(curPos, velocityVector, gravity, kArcTimeStep);
    const Raycast::RayResult result = Raycast::PickRay(glm::vec4(lastPos, 0.0f), glm::vec4(curPos, 0.0f));
    if (result.hit) {
      hitPos = glm::vec3(result.hitPos);
      points[step] = {lastPos, hitPos};
      ++segmentCount;
      hit = true;
      hitCharacter = result.hitCharacter != nullptr;
      break;
    }
    points[step] = {lastPos, curPos};
    ++segmentCount;
    lastPos = curPos;
    if (glm::distance(origin, curPos) > settings.maxArrowPredictionRange) break;
  }

  // The manager's own objects decide whether anything will draw the lines.
  if (hit && settings.drawArrowArc && renderObjects && settings.arrowArcColor.a > 0.0f)
    AppendArcLines(std::span(points.data(), segmentCount), settings.arrowArcColor, updateFrame.arcLines);
  return hit;
}

void Manager::AppendArcLines(std::span<const ArcSegment> segments, const Config::Color& color,
                             std::vector<Render::Line>& lines) {
  const glm::vec4 scaled(Math::Remap(color.r, 0.0f, 255.0f, 0.0f, 1.0f), Math::Remap(color.g, 0.0f, 255.0f, 0.0f, 1.0f),
                         Math::Remap(color.b, 0.0f, 255.0f, 0.0f, 1.0f), Math::Remap(color.a, 0.0f, 255.0f, 0.0f, 1.0f));
  if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.z) || !std::isfinite(scaled.w))
    return;
  const float n = static_cast<float>(segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const float left = n - static_cast<float>(k);
    const float t1 = left > 0.0f ? left / n : 0.0f;
    const float t2 = left - 1.0f > 0.0f ? (left - 1.0f) / n : 0.0f;
    const ::Render::Point end(segments[k].end * ::Render::kRenderUnitsPerGameUnit,
                              glm::vec4(glm::vec3(scaled), (1.0f - glm::clamp(t2, 0.0f, 1.0f)) * scaled.w));
    const ::Render::Point start(segments[k].start * ::Render::kRenderUnitsPerGameUnit,
                                glm::vec4(glm::vec3(scaled), (1.0f - glm::clamp(t1, 0.0f, 1.0f)) * scaled.w));
    lines.push_back({start, end});
  }
}

}  // namespace Crosshair
