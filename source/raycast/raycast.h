#pragma once
// What lies between two points in the game's physics world: a hull cast with a radius, done by the
// game's own routine (the camera's collision), and a ray pick through the world's query with the
// plugin's hit collector (the crosshair and the arrow arc). Points are in game units; the pick converts
// them to the physics world's units.
//
// What a caller may rely on, whatever the game answered:
// - `hit` false: nothing was hit, or what the game reported could not be used; `hitCharacter` is
//   null and no other field means anything, with one exception: a pick whose best hit belongs to no
//   scene object leaves that hit's point in `hitPos` and its distance in `rayLength`.
// - `hit` true: `hitPos` (x, y, z) and `rayLength` are finite; after `CastRay` so is `rayNormal`
//   (x, y, z). A hit the game reported with a non-finite normal, point or length, or with a
//   non-finite fraction, is dropped, never passed on. The fourth components of `rayNormal` and of a
//   hull cast's `hitPos` are not the game's answer and carry no meaning.
// - `rayLength`: after `CastRay` the length of the whole segment (not the distance to the hit);
//   after `PickRay` the distance from the start to `hitPos` (four components).
// - `hitCharacter`: after `PickRay`, the hit actor's reference; after a `CastRay` hit, whatever the
//   game's routine wrote into it (the camera does not read it).
// - Non-finite input (either point, the segment between them, the radius) gives no hit without
//   calling the game.
//
// Both casts run on the thread of the game's camera update. `PickRay` uses the one collector, so two
// picks must never run at the same time.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/vec4.hpp>

struct GameCdBody;
struct GameCell;
struct GameCollidable;
struct GamePhysicsWorld;
struct GameRayHitReport;
struct GameReference;
struct hkpCastCollector;

namespace Raycast {

// Game units times this are physics units.
inline constexpr float hkpScale = 0.0142875f;

// The collision layers a pick accepts, one bit each (layer mod 64): 1, 2, 4, 8, 9, 10, 13, 17, 20, 30.
inline constexpr std::uint64_t kPickLayerMask = 0x40122716;

// The game's hull-cast routine writes into this record through a pointer to its start, so its bytes
// are fixed; the plugin reads only the named fields. A new record is all zero.
struct alignas(16) RayResult {
  std::uint8_t gameOutput00[16] = {};
  glm::vec4 rayNormal{0.0f};  // within the game's output area
  std::uint8_t gameOutput20[32] = {};
  bool hit = false;
  GameReference* hitCharacter = nullptr;  // the hit actor, if any
  float rayLength = 0.0f;
  std::uint8_t unknown54[12] = {};
  glm::vec4 hitPos{0.0f};
  std::uint8_t unknown70[16] = {};
};
static_assert(offsetof(RayResult, rayNormal) == 16);
static_assert(offsetof(RayResult, hit) == 64);
static_assert(offsetof(RayResult, hitCharacter) == 72);
static_assert(offsetof(RayResult, rayLength) == 80);
static_assert(offsetof(RayResult, hitPos) == 96);
static_assert(sizeof(RayResult) == 128);

// One hit the collector accepted.
struct HitResult {
  glm::vec4 normal;  // the fourth component is 0
  float fraction;    // 0 at the ray's start, 1 at its end
  const GameCollidable* root;
};

struct IdTriple {
  std::int32_t ids[3] = {-1, -1, -1};
};

// The game's pick request: zero but for the ray, in physics units, and the collector it reports to.
struct alignas(16) PickRayInfo {
  glm::vec4 from{0.0f};
  std::uint8_t zero10[0x40 - 0x10] = {};
  float value40 = 1.0f;
  IdTriple ids;
  std::uint8_t zero50[0x90 - 0x50] = {};
  glm::vec4 ray{0.0f};  // from the start to the end
  std::uint8_t zeroA0[0xA8 - 0xA0] = {};
  hkpCastCollector* collector = nullptr;
  std::uint8_t zeroB0[0x120 - 0xB0] = {};
};
static_assert(offsetof(PickRayInfo, value40) == 0x40);
static_assert(offsetof(PickRayInfo, ids) == 0x44);
static_assert(offsetof(PickRayInfo, ray) == 0x90);
static_assert(offsetof(PickRayInfo, collector) == 0xA8);
static_assert(sizeof(PickRayInfo) == 288);

// A sphere of `traceRadius` swept from `start` to `end` by the game's routine.
RayResult CastRay(const glm::vec4& start, const glm::vec4& end, float traceRadius);
// The nearest hit on an accepted layer along the segment, and the actor it belongs to, if any.
RayResult PickRay(const glm::vec4& start, const glm::vec4& end);
// The one collector, made at the first call.
hkpCastCollector& GetCastCollector();
// The cell's physics world, or null.
GamePhysicsWorld* GetCellWorld(GameCell* cell);

}  // namespace Raycast

// The plugin's hit collector, handed to the game inside the pick request. The game calls it through
// the table at its start, so the table is the game's kind, an array of plain functions taking the
// collector first: slot 0 for each hit; slot 1 where the game's collector base keeps its destructor
// (one slot, as the game's compiler lays it out), which the pick never calls and which would find the
// collector not the game's to free. The bytes up to `hits` are the game's layout.
struct hkpCastCollector {
  using CollectHitEntry = void (*)(hkpCastCollector* collector, const GameCdBody* collidable,
                                   const GameRayHitReport* report);
  // The game's deleting destructor: (object, flags; bit 0: free the memory) -> the object.
  using DestructorEntry = hkpCastCollector* (*)(hkpCastCollector* collector, std::uint32_t flags);
  struct Table {
    CollectHitEntry collectHit;
    DestructorEntry destructor;
  };

  hkpCastCollector();
  hkpCastCollector(const hkpCastCollector&) = delete;
  hkpCastCollector& operator=(const hkpCastCollector&) = delete;

  // Called by the game for each hit of the pick.
  static void CollectHit(hkpCastCollector* collector, const GameCdBody* collidable, const GameRayHitReport* report);
  // Empties `hits` (keeping their room) for the next pick.
  void Reset();

  const Table* table;
  float hitFraction = 1.0f;  // the fraction of the last accepted hit
  std::uint8_t unknown0C[0x20 - 0x0C] = {};
  float value20 = 0.0f;
  std::uint32_t value24 = 0;
  std::uint8_t unknown28[0x30 - 0x28] = {};
  std::uint8_t value30[0x20] = {};
  std::uint32_t value50 = 0;
  std::uint8_t unknown54[0x58 - 0x54] = {};
  std::uint64_t value58 = 0;
  std::uint64_t value60 = 0;
  std::uint64_t value68 = 0;
  std::vector<Raycast::HitResult> hits;  // in the order the game reported them
};
static_assert(std::is_standard_layout_v<hkpCastCollector>);
static_assert(offsetof(hkpCastCollector, table) == 0);
static_assert(offsetof(hkpCastCollector, hitFraction) == 0x08);
static_assert(offsetof(hkpCastCollector, value20) == 0x20);
static_assert(offsetof(hkpCastCollector, value24) == 0x24);
static_assert(offsetof(hkpCastCollector, value30) == 0x30);
static_assert(offsetof(hkpCastCollector, value50) == 0x50);
static_assert(offsetof(hkpCastCollector, value58) == 0x58);
static_assert(offsetof(hkpCastCollector, value68) == 0x68);
static_assert(offsetof(hkpCastCollector, hits) == 0x70);
static_assert(offsetof(hkpCastCollector::Table, collectHit) == 0);
static_assert(offsetof(hkpCastCollector::Table, destructor) == 8);
