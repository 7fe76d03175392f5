#include "render/view_projection.h"

#include <atomic>
#include <cmath>

#include <glm/common.hpp>

#include "game/game_renderer_data.h"
#include "log.h"
#include "math/geometry.h"
#include "math/projection.h"
#include "math/validity.h"
#include "offsets/address_database.h"
#include "render/d3d_context.h"

namespace Render {

namespace {

// π/2 times 0.99, both as floats.
constexpr float kPitchLimit = 1.5707964f * 0.99f;

// The game's value at which the rendered field of view is 90 degrees (about tan 52.5 degrees).
constexpr double kNinetyDegreeValue = 1.3032254;
// The float 0.01745328 as a double: the game's own degree, which the result is measured in.
constexpr double kGameDegree = 0.017453279346227646;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Up from the first frame whose matrix is not finite to the next whose matrix is.
std::atomic<bool> nonFiniteReported{false};

bool IsFinite(const glm::mat4& matrix) {
  for (int column = 0; column < 4; ++column)
    if (!Math::IsValid(matrix[column])) return false;
  return true;
}

}  // namespace

glm::vec3 ToRenderSpace(const glm::vec3& position) { return position * kRenderUnitsPerGameUnit; }

glm::mat4 GetViewMatrix(const glm::vec3& position, const glm::vec2& rotation) {
  const glm::vec3 pos = ToRenderSpace(position);
  const float pitch = glm::clamp(rotation.x, -kPitchLimit, kPitchLimit);
  const glm::vec3 dir = Math::RotatePoint(glm::vec3(0.0f, 1.0f, 0.0f), pitch, rotation.y);
  return Math::LookAt(pos, pos + dir, glm::vec3(0.0f, 0.0f, 1.0f));
}

float GetFOV() {
  static const float* const value = Offsets::AddressOfId<const float*>(kGameRenderedFovId);
  const double v = value != nullptr ? static_cast<double>(*value) : 0.0;
  const double degrees = std::atan(v / kNinetyDegreeValue) / kGameDegree / 0.5;
  return static_cast<float>(degrees * kRadiansPerDegree);
}

glm::mat4 GetProjectionMatrix(const GameFrustum& frustum) {
  const glm::vec2& windowSize = GetContext().windowSize;
  const float aspect = windowSize.x / windowSize.y;
  GameFrustum scaled = frustum;
  scaled.nearPlane *= kRenderUnitsPerGameUnit;
  scaled.farPlane *= kRenderUnitsPerGameUnit;
  return Math::Perspective(GetFOV(), aspect, scaled);
}

std::optional<glm::mat4> GetProjViewMatrix(const glm::vec3& position, const glm::vec2& rotation,
                                           const GameFrustum& frustum) {
  if (frustum.nearPlane == 0.0f && frustum.farPlane == 0.0f) return std::nullopt;
  const glm::mat4 projView = GetProjectionMatrix(frustum) * GetViewMatrix(position, rotation);
  if (IsFinite(projView)) {
    nonFiniteReported.store(false);
    return projView;
  }
  if (!nonFiniteReported.exchange(true)) {
    const glm::vec2& windowSize = GetContext().windowSize;
    LogWarning("Tavrune: The view's projection is not finite (window %g x %g, field of view %g, near %g, far %g); "
               "nothing is drawn until it is.",
               windowSize.x, windowSize.y, GetFOV(), frustum.nearPlane, frustum.farPlane);
  }
  return std::nullopt;
}

}  // namespace Render
