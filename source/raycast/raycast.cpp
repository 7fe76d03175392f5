#include "raycast/raycast.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/game_cell.h"
#include "game/game_collidable.h"
#include "game/game_hull_cast.h"
#include "game/game_physics_world.h"
#include "game/game_player.h"
#include "game/game_player_camera.h"
#include "game/game_ray_hit_report.h"
#include "game/game_reference.h"
#include "game/game_scene_object.h"
#include "game/game_virtual.h"
#include "math/validity.h"
#include "offsets/address_database.h"

namespace Raycast {

namespace {

using PickRoutine = bool (*)(GamePhysicsWorld* world, PickRayInfo* request);

constexpr std::size_t kReservedHits = 64;

// The segment as well as its ends: two finite points far apart can still be an infinite ray, which
// the game must not be handed.
bool IsValidSegment(const glm::vec4& start, const glm::vec4& end) {
  return Math::IsValid(start) && Math::IsValid(end) && Math::IsValid(end - start);
}

// A hit is passed on only when what the callers read of it is finite; one the game reported with a
// non-finite point, normal or length would otherwise end up in the game's camera. Without a hit there
// is no hit character either, whatever the game left in the record.
void KeepOnlyUsableHit(RayResult& result, bool withNormal) {
  const bool usable = result.hit && Math::IsValid(glm::vec3(result.hitPos)) && Math::IsValid(result.rayLength) &&
                      (!withNormal || Math::IsValid(glm::vec3(result.rayNormal)));
  if (usable) return;
  result.hit = false;
  result.hitCharacter = nullptr;
}

const HitResult* BestHit(const std::vector<HitResult>& hits) {
  const HitResult* best = nullptr;
  for (const HitResult& hit : hits) {
    if (best == nullptr || hit.fraction < best->fraction) best = &hit;
  }
  return best;
}

hkpCastCollector* NotTheGamesToDestroy(hkpCastCollector* collector, std::uint32_t) { return collector; }

constexpr hkpCastCollector::Table kCollectorTable = {&hkpCastCollector::CollectHit, &NotTheGamesToDestroy};

}  // namespace

GamePhysicsWorld* GetCellWorld(GameCell* cell) {
  static const auto physicsWorldOf = Offsets::AddressOfId<GameCell::PhysicsWorldRoutine>(GameCell::kPhysicsWorldId);
  if (cell == nullptr || physicsWorldOf == nullptr) return nullptr;
  return physicsWorldOf(cell);
}

hkpCastCollector& GetCastCollector() {
  static hkpCastCollector collector;
  return collector;
}

RayResult CastRay(const glm::vec4& start, const glm::vec4& end, float traceRadius) {
  RayResult result;
  if (!IsValidSegment(start, end) || !Math::IsValid(traceRadius)) return result;
  const GamePlayerCamera* camera = GamePlayerCamera::Get();
  GamePlayer* player = GamePlayer::Get();
  if (player == nullptr) return result;
  GameReference& reference = player->actor.reference;
  if (reference.parentCell == nullptr || camera == nullptr || camera->value120 == nullptr) return result;
  static const auto hullCast = Offsets::AddressOfId<GameHullCastRoutine>(kGameHullCastId);
  if (hullCast == nullptr) return result;

  alignas(16) const glm::vec4 from = start;
  alignas(16) const glm::vec4 to = end;
  // Held so that the player, and with it its cell's world, stays while the game casts.
  reference.counted.IncRef();
  if (GamePhysicsWorld* world = GetCellWorld(reference.parentCell)) {
    result.hit = hullCast(camera->value120, world, &from, &to, &result, &result.hitCharacter, traceRadius);
  }
  reference.counted.DecRef();

  if (result.hit) result.rayLength = glm::length(glm::vec3(end - start));
  KeepOnlyUsableHit(result, true);
  return result;
}

RayResult PickRay(const glm::vec4& start, const glm::vec4& end) {
  if (!IsValidSegment(start, end)) return RayResult();
  GamePlayer* player = GamePlayer::Get();
  if (player == nullptr || player->actor.reference.parentCell == nullptr) return RayResult();
  GameReference& reference = player->actor.reference;

  const glm::vec4 dif = end - start;
  PickRayInfo request;
  request.from = start * hkpScale;
  request.ray = dif * hkpScale;
  hkpCastCollector& collector = GetCastCollector();
  request.collector = &collector;
  collector.Reset();

  reference.counted.IncRef();
  if (GamePhysicsWorld* world = GetCellWorld(reference.parentCell)) {
    Game::VirtualFunction<PickRoutine>(world, GamePhysicsWorld::kPickSlot)(world, &request);
  }
  reference.counted.DecRef();

  const HitResult* best = BestHit(collector.hits);
  RayResult result;
  if (best != nullptr) result.hitPos = start + dif * best->fraction;
  result.rayLength = glm::length(result.hitPos - start);
  if (best == nullptr) return result;

  static const auto sceneObjectOf =
      Offsets::AddressOfId<GameCollidable::SceneObjectRoutine>(GameCollidable::kSceneObjectId);
  const GameSceneObject* owner = sceneObjectOf != nullptr ? sceneObjectOf(best->root) : nullptr;
  result.hit = owner != nullptr;
  if (owner != nullptr && owner->reference != nullptr && owner->reference->form.IsActor()) {
    result.hitCharacter = owner->reference;
  }
  KeepOnlyUsableHit(result, false);
  return result;
}

}  // namespace Raycast

hkpCastCollector::hkpCastCollector() : table(&Raycast::kCollectorTable) { hits.reserve(Raycast::kReservedHits); }

void hkpCastCollector::CollectHit(hkpCastCollector* collector, const GameCdBody* collidable,
                                  const GameRayHitReport* report) {
  const GameCollidable* root = GameCollidable::RootOf(collidable);
  if (root == nullptr) return;
  const std::uint32_t layer = root->Layer();
  if (((Raycast::kPickLayerMask >> (layer % 64)) & 1) == 0) return;
  // A fraction that is not finite would be read back by the game as its early-out for the rest of the
  // query, and would make the pick's point.
  if (!Math::IsValid(report->fraction)) return;
  collector->hits.push_back(
      {glm::vec4(report->normal[0], report->normal[1], report->normal[2], 0.0f), report->fraction, root});
  collector->hitFraction = report->fraction;
}

void hkpCastCollector::Reset() {
  hits.clear();
  value20 = 0.0f;
  hitFraction = 1.0f;
}
