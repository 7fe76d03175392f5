#pragma once
// The crosshair manager: everything the plugin does with crosshairs. On the camera's side `Update`
// finds the point the player aims at (a pick ray from the bow's or the hand's magic node, or the
// predicted arrow arc) and either has the world crosshair drawn there, hiding the game's HUD
// crosshair, or moves and sizes the HUD crosshair onto it; with nothing aimed at, the HUD crosshair
// shows at its own place and size. On the Present side `Render` draws the arc's lines and the world
// crosshair. What passes between the two sides is described in crosshair/frame_exchange.h.
//
// The update side needs no device and builds everywhere. The Present side's Direct3D objects (the
// frame's and the crosshair's constant buffers, the line drawer, the world crosshair) are made only
// when a rendering context is there at construction, and exist on Windows only
// (manager_render_win32.cpp; manager_render_posix.cpp stands in elsewhere).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/user_config.h"
#include "crosshair/frame_exchange.h"
#include "game/game_frustum.h"
#include "kit/string_cache.h"
#include "render/line.h"

struct GameAmmo;
struct GamePlayer;
struct GamePlayerCamera;

namespace Render {
struct _D3DContext;
}

namespace Crosshair {

// The HUD crosshair's own geometry, as read at construction, or at a later update when the HUD could
// not be read whole then.
struct HUDInfo {
  bool valid = false;  // all four variables were finite numbers, and the rectangle's centre is finite
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  // The centre of the movie's visible rectangle (computed in float).
  double centerX = 0.0;
  double centerY = 0.0;
};

// What was last written to the HUD, so that a repeated request writes nothing.
struct HUDState {
  glm::dvec2 position{0.0, 0.0};
  glm::dvec2 size{1.0, 1.0};
  bool enabled = true;
  bool invalidated = false;  // the next SetCrosshairEnabled is sent whatever it asks
};

// The CPU copy of the shaders' cbuffer PerFrame (register b1).
struct PerFrameData {
  glm::mat4 matProjView{1.0f};
  float curTime = 0.0f;
  std::uint8_t filler[12] = {};
};
static_assert(sizeof(PerFrameData) == 80);

// One step of the predicted flight, game units.
struct ArcSegment {
  glm::vec3 start;
  glm::vec3 end;
};

class Manager {
 public:
  static constexpr float kMaxRayLength = 8000.0f;  // game units
  static constexpr std::size_t kArcSteps = 128;
  static constexpr float kArcTimeStep = 0.0625f;  // seconds
  // A bow aimed at something this close (game units) shows no crosshair at all.
  static constexpr float kNearestWorldCrosshair = 15.0f;

  // With the rendering context, when there is one now.
  Manager();
  // The Present side's objects are made on `context` (none without one).
  explicit Manager(const ::Render::_D3DContext* context);
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // Fills `hudInfo` and `hudState` from the HUD; run by the constructor, and by `Update` until the HUD
  // was read whole.
  void ReadHUDInfo();
  // Each writes to the HUD only what differs from what it last wrote, and only finite values; without
  // the HUD it writes and records nothing, so the same request is sent once the HUD is there. Places
  // and sizes are written only once the HUD's geometry was read whole.
  void SetCrosshairEnabled(bool enabled);
  // In HUD movie coordinates.
  void SetCrosshairPosition(const glm::dvec2& position);
  // Only while `enableCrosshairSizeManip` is on.
  void SetCrosshairSize(const glm::dvec2& size);
  void ResetCrosshairPosition();
  void ResetCrosshairSize();
  void InvalidateEnablement();
  // The world crosshair of that kind from now on: Dot, or the game-style one for any other value.
  // Nothing without the Present side's objects.
  void SetCrosshairType(Config::CrosshairType type);

  // The aim test and the placement of the world or HUD crosshair; aimRotation is (pitch, yaw).
  void Update(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
              const glm::mat4& worldToCamera);
  // Draws the arc and the world crosshair as the latest update left them; cameraRotation is (pitch,
  // yaw).
  void Render(::Render::_D3DContext& context, const glm::vec3& cameraPosition, const glm::vec2& cameraRotation,
              const GameFrustum& frustum);

  // The unit direction (cos a · sin b, cos a · cos b, −sin a), a = pitch − offset, b = yaw: a positive
  // offset raises it.
  static glm::vec3 GetAimDirection(const glm::vec2& rotation, float pitchOffset);

  // The arrow's predicted flight from `origin`, a pick ray per step; true with the first hit in the
  // outputs (written only then). Adds the arc's lines when they are to be drawn.
  bool ComputeArrowArc(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
                       const glm::vec3& origin, glm::vec3& hitPos, bool& hitCharacter);
  // Game units per second; nothing without the weapon in the second hand slot, the ammunition's
  // projectile form or the game's two launch-power values.
  std::optional<glm::vec3> GetArrowLaunchVelocity(GamePlayer* player, GamePlayerCamera* camera, const GameAmmo* ammo,
                                                  float gravity, const glm::vec2& aimRotation);
  // Velocity first, then the position with the new velocity.
  static void StepArrowArc(glm::vec3& position, glm::vec3& velocity, float gravity, float timeStep);
  // The segments as lines in render units, fading from transparent at the first start to `color`'s
  // alpha at the last end; nothing for a colour that is not finite.
  static void AppendArcLines(std::span<const ArcSegment> segments, const Config::Color& color,
                             std::vector<::Render::Line>& lines);

  // The world crosshair's scale at `distance` (game units) from the camera; nothing when the settings
  // or the game's field of view make it non-finite.
  static std::optional<float> GetWorldCrosshairScale(float distance, bool hitCharacter);

  // False when the manager was made without a rendering context: it then never draws.
  bool HasRenderObjects() const { return renderObjects != nullptr; }
  // What the last Render took from the update side and drew.
  const CrosshairFrame& DrawnFrame() const { return drawnFrame; }

  StringCache::Ref weaponNodeName;  // its first child is where an aimed bow's ray starts
  StringCache::Ref magicNodeName;   // where a drawn spell's ray starts
  HUDInfo hudInfo;
  HUDState hudState;
  PerFrameData perFrameData;  // the Present side's

 private:
  struct RenderObjects;
  struct RenderObjectsDeleter {
    void operator()(RenderObjects* objects) const;
  };

  // Steps 2 on of `Update`: what is aimed at, and where the crosshair goes.
  void PlaceCrosshair(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
                      const glm::mat4& worldToCamera);
  // Platform parts.
  static RenderObjects* CreateRenderObjects(const ::Render::_D3DContext& context, const PerFrameData& perFrame);
  void DrawFrame(RenderObjects& objects, ::Render::_D3DContext& context, const glm::vec3& cameraPosition,
                 const std::optional<Config::CrosshairType>& kind);

  // The update side's.
  CrosshairFrame updateFrame;
  std::optional<Config::CrosshairType> requestedType;  // set once a kind was asked for
  FrameExchange exchange;
  // The Present side's.
  CrosshairFrame drawnFrame;
  // Last, so that it goes first.
  std::unique_ptr<RenderObjects, RenderObjectsDeleter> renderObjects;
};

}  // namespace Crosshair
