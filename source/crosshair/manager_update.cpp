// The manager's update side: what the player aims at, and where the world or the HUD crosshair goes.
#include <cmath>
#include <cstring>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "camera/game_state.h"
#include "crosshair/hud.h"
#include "crosshair/manager.h"
#include "game/game_loaded_data.h"
#include "game/game_matrix4.h"
#include "game/game_movie_view.h"
#include "game/game_player.h"
#include "game/game_runtime_cast.h"
#include "game/game_scene_node.h"
#include "game/game_world_to_screen.h"
#include "math/geometry.h"
#include "math/remap.h"
#include "raycast/raycast.h"

namespace Crosshair {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
// Where a spell's ray starts when the player has no magic node.
constexpr glm::vec3 kNoMagicNodeOrigin{0.01f, 0.01f, 0.01f};

// The scene node of that name under `root`; null when there is none or it is no node.
const GameSceneNode* FindNode(GameSceneObject* root, const StringCache::Ref& name) {
  GameSceneObject* object = root->FindByName(name);
  if (object == nullptr) return nullptr;
  return Game::RuntimeCast<GameSceneNode>(object, GameTypeRecords::kSceneObject, GameTypeRecords::kSceneNode);
}

glm::vec3 WorldPosition(const GameSceneObject& object) {
  return {object.world.position.x, object.world.position.y, object.world.position.z};
}

// The result of either aim test. A default-constructed one is a miss, and the other fields are
// read only once `hit` is true.
struct Aim {
  bool hit = false;
  glm::vec3 hitPos{0.0f};
  float rayLength = 0.0f;
  bool hitCharacter = false;
};

// `direction` must have unit length for `length` to be the ray's reach in game units. Start and
// offset both carry w = 0, so the end point's w is 0 as well.
Aim PickAlong(const glm::vec3& origin, const glm::vec3& direction, float length) {
  const glm::vec4 start(origin, 0.0f);
  const Raycast::RayResult result = Raycast::PickRay(start, start + glm::vec4(direction, 0.0f) * length);
  return {result.hit, glm::vec3(result.hitPos), result.rayLength, result.hitCharacter != nullptr};
}

}  // namespace

// The offset is subtracted because a larger pitch points lower: at pitch 0 an offset of 0.1 gives
// a z of about +0.1.
glm::vec3 Manager::GetAimDirection(const glm::vec2& rotation, float pitchOffset) {
  return Math::RotatePoint(glm::vec3(0.0f, 1.0f, 0.0f), rotation.x - pitchOffset, rotation.y);
}

// Every way out of the placement hands this update's frame over, the arc's lines included when no
// crosshair is placed.
void Manager::Update(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
                     const glm::mat4& worldToCamera) {
  if (player == nullptr) return;
  const GameLoadedData* loaded = player->actor.reference.loadedData;
  if (loaded == nullptr || loaded->root == nullptr) return;
  if (!hudInfo.valid) ReadHUDInfo();
  PlaceCrosshair(player, camera, aimRotation, worldToCamera);
  exchange.Publish(updateFrame);
}

void Manager::PlaceCrosshair(GamePlayer* player, GamePlayerCamera* camera, const glm::vec2& aimRotation,
                             const glm::mat4& worldToCamera) {
  const GameActor* actor = &player->actor;
  GameSceneObject* root = actor->reference.loadedData->root;
  const Config::UserConfig& settings = *Config::GetCurrentConfig();
  const Config::GameConfig& ini = *Config::GetGameConfig();
  float maxRayLength = kMaxRayLength;
  Aim aim;

  if (GameState::IsBowAiming(actor) && !weaponNodeName.Empty()) {
    const GameSceneNode* weapon = FindNode(root, weaponNodeName);
    const GameSceneObject* child = weapon != nullptr ? weapon->FirstChild() : nullptr;
    if (child != nullptr) {
      const glm::vec3 origin = WorldPosition(*child);
      if (settings.useArrowPrediction) {
        maxRayLength = settings.maxArrowPredictionRange;
        aim.hit = ComputeArrowArc(player, camera, aimRotation, origin, aim.hitPos, aim.hitCharacter);
        if (aim.hit) aim.rayLength = glm::length(aim.hitPos - origin);
      } else {
        float pitchOffset = 0.0f;
        if (GameState::IsCrossbowDrawn(actor))
          pitchOffset = ini.f3PBoltTiltUpAngle * kRadiansPerDegree * 0.5f;
        else if (GameState::IsBowDrawn(actor))
          pitchOffset = ini.f3PArrowTiltUpAngle * kRadiansPerDegree * 0.5f;
        aim = PickAlong(origin, GetAimDirection(aimRotation, pitchOffset), maxRayLength);
      }
    }
  } else if (GameState::IsMagicDrawn(actor) && !magicNodeName.Empty()) {
    const GameSceneNode* node = FindNode(root, magicNodeName);
    const glm::vec3 origin = node != nullptr ? WorldPosition(node->object) : kNoMagicNodeOrigin;
    aim = PickAlong(origin, GetAimDirection(aimRotation, 0.0f), maxRayLength);
  }

  const auto showAtItsOwnPlace = [this] {
    SetCrosshairEnabled(true);
    ResetCrosshairPosition();
    ResetCrosshairSize();
  };
  if (!aim.hit) {
    showAtItsOwnPlace();
    return;
  }

  // The game's projection takes its rectangle as left, right, then the rectangle's bottom and top.
  GameViewport port{0.0f, 0.0f, 0.0f, 0.0f};
  if (GameMovieView* view = HUD::FindMovieView()) {
    const GameRect rect = view->GetVisibleFrameRect();
    if (std::isfinite(rect.left) && std::isfinite(rect.right) && std::isfinite(rect.top) &&
        std::isfinite(rect.bottom))
      port = {rect.left, rect.right, rect.bottom, rect.top};
  }

  if (settings.useWorldCrosshair && requestedType && renderObjects) {
    SetCrosshairEnabled(false);
    if (GameState::IsBowAiming(actor) && aim.rayLength <= kNearestWorldCrosshair) return;
    updateFrame.drawWorldCrosshair = true;
    updateFrame.hitCharacter = aim.hitCharacter;
    updateFrame.position = aim.hitPos;
    updateFrame.rotation = {kHalfPi - aimRotation.x, -aimRotation.y, 0.0f};
    return;
  }

  // Without the game's projection the hit has no place on the screen: its (0, 0) is the corner.
  const GameWorldToScreenRoutine project = GameWorldToScreen.Get();
  if (project == nullptr) {
    showAtItsOwnPlace();
    return;
  }
  const GamePoint3 point{aim.hitPos.x, aim.hitPos.y, aim.hitPos.z};
  // A range that is zero or not finite would divide into NaN: everything then counts as far away.
  const float nearness = maxRayLength > 0.0f && std::isfinite(maxRayLength)
                             ? glm::clamp((maxRayLength - aim.rayLength) / maxRayLength, 0.0f, 1.0f)
                             : 0.0f;
  const float side = Math::Remap(nearness, 0.0f, 1.0f, settings.crosshairMinDistSize, settings.crosshairMaxDistSize);
  glm::vec2 crosshairSize(side, side);
  glm::vec3 screen(0.0f);
  GameMatrix4 matrix;
  std::memcpy(&matrix, &worldToCamera, sizeof matrix);
  project(&matrix, &port, &point, &screen.x, &screen.y, &screen.z, 1e-5f);
  if (aim.hitCharacter) crosshairSize += settings.crosshairNPCHitGrowSize * nearness;
  const glm::vec2 crosshairPos(screen.x, screen.y);
  SetCrosshairEnabled(true);
  SetCrosshairPosition(glm::dvec2(crosshairPos));
  SetCrosshairSize(glm::dvec2(crosshairSize));
}

}  // namespace Crosshair
