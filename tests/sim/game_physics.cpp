/*
 * Simulates a physics world of planes and boxes that the plugin's casts and picks run against.
 * Bodies are added in game units and kept in physics units; HullCast takes game units and converts
 * them, while Pick works in physics units throughout. Both record how they were called, then try
 * the bodies with Body::Sweep: HullCast writes the nearest hit, and Pick reports each hit to the
 * caller's collector. The routines take no GamePhysics and reach it through one process-wide
 * pointer, so an instance must be alive during the calls.
 */
#include "sim/game_physics.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "sim/game_camera.h"
#include "sim/game_player.h"

namespace sim {

namespace {

GamePhysics* current = nullptr;

using CollectHit = void (*)(void* collector, const void* body, const void* report);

// The hit report as the game hands it to a collector.
struct HitReport {
  float normal[4];
  float fraction;
  std::int32_t extraInfo;
  std::uint32_t shapeKey;
  std::uint32_t unknown1C;
};
static_assert(sizeof(HitReport) == 0x20);

// HullCast and Pick only record this answer; a misaligned address does not stop the call.
bool OnSixteenBytes(const void* address) { return reinterpret_cast<std::uintptr_t>(address) % 16 == 0; }

glm::vec4 VectorAt(const void* address) {
  const float* v = static_cast<const float*>(address);
  return {v[0], v[1], v[2], v[3]};
}

// Writes sixteen bytes, so the target needs room for a fourth float, which is set to zero.
void WriteVector(void* address, const glm::vec3& v) {
  float* out = static_cast<float*>(address);
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = 0.0f;
}

}  // namespace

// Chains the parts upward: parts[0] points to the root and parts[1] to parts[0]. The layer sits on
// the root alone, so a reader that does not climb finds kNotOnAPart. The parents point into this
// object, so a body must stay at its address.
Body::Body(Shape shape, const glm::vec3& first, const glm::vec3& second) : shape(shape), first(first), second(second) {
  FieldAt<std::uint32_t>(root.bytes, kFilterInfo) = kStaticLayer;
  for (std::size_t level = 0; level < kMaxDepth; ++level) {
    FieldAt<const void*>(parts[level].bytes, kParent) = level == 0 ? root.bytes : parts[level - 1].bytes;
    FieldAt<std::uint32_t>(parts[level].bytes, kFilterInfo) = kNotOnAPart;
  }
}

Body& Body::OnLayer(std::uint32_t filterInfo) {
  FieldAt<std::uint32_t>(root.bytes, kFilterInfo) = filterInfo;
  return *this;
}

Body& Body::PartOf(SceneObject* node) {
  owner = node;
  return *this;
}

Body& Body::ReportedAtDepth(std::size_t levels) {
  assert(levels <= kMaxDepth);
  depth = levels;
  return *this;
}

Body& Body::ReportingFraction(float fraction) {
  reportedFraction = fraction;
  return *this;
}

// Depth 0 is the root itself; depth 2 is parts[1], two parent steps away from it.
void* Body::ReportedBody() { return depth == 0 ? root.bytes : parts[depth - 1].bytes; }

// Answers the fraction of the ray, from 0 to 1, at which a sphere of this radius first touches the
// body, with the normal of the side it comes from. A radius of zero makes it a plain ray.
std::optional<Body::Contact> Body::Sweep(const glm::vec3& start, const glm::vec3& ray, float radius) const {
  if (shape == Shape::Plane) {
    glm::vec3 normal = second;
    float distance = glm::dot(start - first, normal);
    // A plane can be hit from both sides, so the normal is turned toward the start and the
    // distance made positive.
    if (distance < 0.0f) {
      normal = -normal;
      distance = -distance;
    }
    // How far the ray travels toward the plane. Zero or less means it runs parallel or away, and
    // returning then also avoids a division by zero.
    const float approach = -glm::dot(ray, normal);
    if (approach <= 0.0f) return std::nullopt;
    // The centre stops one radius short: from a distance of 10 with radius 2, a ray closing 16
    // touches at (10 - 2) / 16 = 0.5. A sphere that already reaches the plane gives a negative
    // fraction and counts as no hit.
    const float fraction = (distance - radius) / approach;
    if (fraction < 0.0f || fraction > 1.0f) return std::nullopt;
    return Contact{fraction, normal};
  }
  // The box grown by the radius, crossed slab by slab: the last slab the ray enters is the face hit.
  const glm::vec3 least = first - radius;
  const glm::vec3 greatest = second + radius;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // Without movement on this axis the ray never crosses the slab's faces, so it must already lie
    // between them, and there is nothing to divide by.
    if (ray[axis] == 0.0f) {
      if (start[axis] < least[axis] || start[axis] > greatest[axis]) return std::nullopt;
      continue;
    }
    float near = (least[axis] - start[axis]) / ray[axis];
    float far = (greatest[axis] - start[axis]) / ray[axis];
    // A ray running the negative way meets the greater face first; the swap keeps near as the
    // entry.
    if (near > far) std::swap(near, far);
    // Strictly greater, so when two slabs are entered at once the earlier axis gives the face.
    if (near > enter) {
      enter = near;
      face = axis;
    }
    exit = std::min(exit, far);
  }
  // No face means a ray of zero length, and enter > exit that one slab is left before another is
  // entered. A start inside the grown box makes enter negative and is no hit. On one axis, a box
  // from 4 to 6 with radius 1 and a ray of 10 from 0 give enter 0.3 and exit 0.7, a hit at 0.3.
  if (face < 0 || enter > exit || enter < 0.0f || enter > 1.0f) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[face] = ray[face] > 0.0f ? -1.0f : 1.0f;
  return Contact{enter, normal};
}

struct GamePhysicsRecorder {
  static void* CellWorld(void* cell) {
    GamePhysics& physics = *current;
    ++physics.calls.cellWorld;
    // Null for a foreign cell as well as for the right cell while it has no world.
    return cell == physics.Cell() && physics.hasWorld ? physics.World() : nullptr;
  }

  static bool HullCast(void* cameraValue, void* world, const float* start, const float* end, void* result,
                       void** hitReference, float radius) {
    GamePhysics& physics = *current;
    ++physics.calls.hullCast;
    // Recorded before the world is checked, so a refused call leaves its record too. The player's
    // reference count is the one during the cast.
    physics.lastHullCast = {cameraValue,
                            world,
                            VectorAt(start),
                            VectorAt(end),
                            result,
                            hitReference,
                            radius,
                            OnSixteenBytes(start) && OnSixteenBytes(end) && OnSixteenBytes(result),
                            physics.player.RefCount()};
    if (world != physics.World()) return false;

    const glm::vec3 from = glm::vec3(VectorAt(start)) * kPhysicsScale;
    const glm::vec3 ray = glm::vec3(VectorAt(end)) * kPhysicsScale - from;
    const float physicsRadius = radius * kPhysicsScale;
    const Body* hitBody = nullptr;
    Body::Contact nearest{};
    for (const Body& body : physics.bodies) {
      const auto contact = body.Sweep(from, ray, physicsRadius);
      // On equal fractions the body placed first stays the nearest.
      if (contact && (hitBody == nullptr || contact->fraction < nearest.fraction)) {
        hitBody = &body;
        nearest = *contact;
      }
    }
    // A miss leaves the result and the hit reference untouched.
    if (hitBody == nullptr) return false;

    // The point where the sphere touches the surface, back in game units.
    const glm::vec3 point = (from + ray * nearest.fraction - nearest.normal * physicsRadius) / kPhysicsScale;
    // A set writtenNormal or writtenPoint replaces the computed value, but not the decision that
    // there was a hit.
    WriteVector(static_cast<std::uint8_t*>(result) + GamePhysics::kResultNormal,
                physics.writtenNormal.value_or(nearest.normal));
    WriteVector(static_cast<std::uint8_t*>(result) + GamePhysics::kResultPoint, physics.writtenPoint.value_or(point));
    // An owner without a reference, or with one that is no actor, still counts as a hit but leaves
    // the caller's hitReference as it was.
    if (SceneObject* owner = hitBody->Owner()) {
      void* reference = FieldAt<void*>(owner->Address(), SceneObject::kReference);
      if (reference != nullptr && FieldAt<std::uint8_t>(reference, Form::kFormType) == Form::kActorType)
        *hitReference = reference;
    }
    return true;
  }

  static bool Pick(void* world, void* request) {
    GamePhysics& physics = *current;
    ++physics.calls.pick;
    // The collector is read before the world is checked, so the request must carry one even when
    // the world is wrong.
    void* collector = FieldAt<void*>(request, GamePhysics::kRequestCollector);
    GamePhysics::PickCall& call = physics.lastPick;
    call.world = world;
    const auto* bytes = static_cast<const std::uint8_t*>(request);
    std::copy(bytes, bytes + GamePhysics::kRequestSize, call.request.begin());
    call.from = VectorAt(bytes + GamePhysics::kRequestFrom);
    call.ray = VectorAt(bytes + GamePhysics::kRequestRay);
    call.collector = collector;
    call.collectorFraction = FieldAt<float>(collector, GamePhysics::kCollectorFraction);
    call.aligned = OnSixteenBytes(request);
    call.playerRefCount = physics.player.RefCount();
    if (world != physics.World()) return false;

    const auto collectHit = reinterpret_cast<CollectHit>(TableEntryOf(collector, GamePhysics::kCollectHitSlot));
    bool hit = false;
    // Hits arrive in the order the bodies were placed, not by distance, so a collector that wants
    // the nearest must compare fractions itself.
    for (Body& body : physics.bodies) {
      const auto contact = body.Sweep(glm::vec3(call.from), glm::vec3(call.ray), 0.0f);
      if (!contact) continue;
      // A set ReportedFraction changes only what the collector is told; the sweep still decides
      // whether the body is hit.
      const HitReport report{{contact->normal.x, contact->normal.y, contact->normal.z, 0.0f},
                             body.ReportedFraction().value_or(contact->fraction),
                             -1,
                             0xFFFFFFFF,
                             0};
      // The report lives only for this round of the loop, so the collector must copy what it
      // keeps.
      collectHit(collector, body.ReportedBody(), &report);
      hit = true;
    }
    return hit;
  }

  // An unknown collidable and a body without an owner both give null.
  static void* SceneObjectOf(const void* collidable) {
    GamePhysics& physics = *current;
    ++physics.calls.sceneObject;
    for (Body& body : physics.bodies) {
      if (body.Collidable() == collidable) return body.Owner() != nullptr ? body.Owner()->Address() : nullptr;
    }
    return nullptr;
  }
};

GamePhysics::GamePhysics(GamePlayer& player, GameCamera& camera) : player(player), camera(camera) {
  assert(current == nullptr && "one physics at a time");
  current = this;
  // Constant, so in read-only memory like the game's.
  static const auto table = [] {
    // The slots before kPickSlot stay null and cannot be called.
    std::array<TableEntry, kPickSlot + 1> slots{};
    slots[kPickSlot] = reinterpret_cast<TableEntry>(&GamePhysicsRecorder::Pick);
    return slots;
  }();
  FieldAt<const TableEntry*>(world.bytes, 0) = table.data();
  SetPlayerInCell(true);
  SetCameraValuePresent(true);
}

GamePhysics::~GamePhysics() {
  // The player and camera are only referred to and can outlive this object, so their pointers into
  // its memory are cleared first.
  SetPlayerInCell(false);
  SetCameraValuePresent(false);
  current = nullptr;
}

void* GamePhysics::CellWorldFunction() { return reinterpret_cast<void*>(&GamePhysicsRecorder::CellWorld); }
void* GamePhysics::HullCastFunction() { return reinterpret_cast<void*>(&GamePhysicsRecorder::HullCast); }
void* GamePhysics::SceneObjectFunction() { return reinterpret_cast<void*>(&GamePhysicsRecorder::SceneObjectOf); }

void GamePhysics::SetPlayerInCell(bool inCell) {
  FieldAt<void*>(player.Address(), kPlayerCell) = inCell ? cell.bytes : nullptr;
}

void GamePhysics::SetCellHasWorld(bool has) { hasWorld = has; }

void GamePhysics::SetCameraValuePresent(bool present) {
  FieldAt<void*>(camera.Singleton(), kCameraValue) = present ? cameraValue.bytes : nullptr;
}

Body& GamePhysics::Place(Body::Shape shape, const glm::vec3& first, const glm::vec3& second) {
  return bodies.emplace_back(shape, first, second);
}

Body& GamePhysics::AddPlane(const glm::vec3& point, const glm::vec3& normal) {
  // Only the point is scaled. Sweep needs a unit normal for its distances, so the direction given
  // must not be zero.
  return Place(Body::Shape::Plane, point * kPhysicsScale, glm::normalize(normal));
}

Body& GamePhysics::AddBox(const glm::vec3& least, const glm::vec3& greatest) {
  return Place(Body::Shape::Box, least * kPhysicsScale, greatest * kPhysicsScale);
}

PlacedReference& GamePhysics::PlaceReference(std::uint8_t formType, const glm::vec3& least, const glm::vec3& greatest) {
  PlacedReference& placed = references.emplace_back(formType);
  // The reference and its body keep pointers to each other, so later additions must not move
  // either element.
  placed.body = &AddBox(least, greatest).OnLayer(Body::kBipedLayer).PartOf(&placed.node);
  return placed;
}

PlacedReference& GamePhysics::AddActor(const glm::vec3& least, const glm::vec3& greatest) {
  // kActorType is the one form type for which HullCast hands out the reference.
  return PlaceReference(Form::kActorType, least, greatest);
}

PlacedReference& GamePhysics::AddObject(const glm::vec3& least, const glm::vec3& greatest) {
  return PlaceReference(Form::kReferenceType, least, greatest);
}

}  // namespace sim
