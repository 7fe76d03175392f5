#pragma once
// The crosshair manager: the game's HUD crosshair, the world crosshair and the arrow arc, updated on
// the camera's side and drawn in the Present hook.
//
// Placeholder until the crosshair work lands: it has the operations the camera calls, under their
// final names, and only records each call (in a fixed buffer, so a frame still allocates nothing),
// so that tests can see what the camera asked for and in which order. It touches nothing in the game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/user_config.h"
#include "game/game_frustum.h"

struct GamePlayer;
struct GamePlayerCamera;

namespace Render {
struct _D3DContext;
}

namespace Crosshair {

class Manager {
 public:
  void SetCrosshairEnabled(bool enabled);
  void ResetCrosshairPosition();
  void ResetCrosshairSize();
  void InvalidateEnablement();
  void SetCrosshairType(Config::CrosshairType type);
  // The aim test and the placement of the world or HUD crosshair; aimRotation is (pitch, yaw).
  void Update(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
              const glm::mat4& worldToCamera);
  // Draws the arc and the world crosshair; cameraRotation is (pitch, yaw).
  void Render(Render::_D3DContext& context, const glm::vec3& cameraPosition, const glm::vec2& cameraRotation,
              const GameFrustum& frustum);

  enum class Operation : std::uint8_t {
    SetCrosshairEnabled,
    ResetCrosshairPosition,
    ResetCrosshairSize,
    InvalidateEnablement,
    SetCrosshairType,
    Update,
    Render,
  };
  // One recorded call with the arguments that tell calls apart; the others stay zero.
  struct Call {
    Operation operation;
    bool enabled = false;
    Config::CrosshairType type{};
    glm::vec2 rotation{0.0f};       // Update: the aim rotation; Render: the camera's
    glm::vec3 position{0.0f};       // Render: the camera's position
    glm::mat4 worldToCamera{0.0f};  // Update
  };
  static constexpr std::size_t kKeptCalls = 32;

  // The calls since the last ClearCalls, the first kKeptCalls of them.
  std::span<const Call> Calls() const { return {calls.data(), kept}; }
  // All calls since the last ClearCalls, kept or not.
  std::size_t CallCount() const { return count; }
  void ClearCalls();

 private:
  void Record(const Call& call);

  std::array<Call, kKeptCalls> calls{};
  std::size_t kept = 0;
  std::size_t count = 0;
};

}  // namespace Crosshair
