// The pick ray through the simulated world's query: which reported hit is chosen, which layers count,
// what the hit belongs to, the request the game reads and the collector it reports to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/game_ray_hit_report.h"
#include "raycast/raycast.h"
#include "sim/game_object.h"
#include "unit/glm_expect.h"
#include "unit/raycast/raycast_fixture.h"

namespace {

using test::RaycastTest;
using PickRay = RaycastTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Along the x axis at the height of the bodies below.
const glm::vec4 kStart = {0.0f, 0.0f, 50.0f, 0.0f};
// The ray is 1000 units long and starts at x = 0, so a slab at x is met at the fraction x / 1000:
// 0.3 for a slab at 300.
const glm::vec4 kEnd = {1000.0f, 0.0f, 50.0f, 0.0f};

// A slab across the ray, 10 units thick, whose near face is `x` units from the start.
glm::vec3 SlabLeast(float x) { return {x, -100.0f, 0.0f}; }
// The slab covers y from -100 to 100 and z from 0 to 100, so the ray at y = 0 and z = 50 meets its
// near face squarely.
glm::vec3 SlabGreatest(float x) { return {x + 10.0f, 100.0f, 100.0f}; }

struct LayerCase {
  const char* name;
  // The whole filter word of the body. In the cases below its low six bits decide: 66 is 64 + 2
  // and counts as layer 2, while 0xABCD0011 ends in 0x11 and counts as layer 17.
  std::uint32_t filterInfo;
  bool accepted;
};

class PickRayLayers : public RaycastTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(PickRayLayers, OnlyTheAcceptedLayersCount) {
  const LayerCase& c = GetParam();
  // An object with a scene object behind it, since a body without one gives no hit on any layer
  // and would hide what the layer does.
  physics.AddObject(SlabLeast(100), SlabGreatest(100)).body->OnLayer(c.filterInfo);
  const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
  EXPECT_EQ(result.hit, c.accepted);
  // The layer is judged when the game reports the hit, so a rejected body does not enter the list
  // and cannot compete for nearest.
  EXPECT_EQ(Raycast::GetCastCollector().hits.size(), c.accepted ? 1u : 0u);
  EXPECT_NEAR(result.hitPos.x, c.accepted ? 100.0f : 0.0f, 1e-3f) << "nothing collected leaves the zero point";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickRayLayers,
    testing::Values(LayerCase{"Layer0", 0, false}, LayerCase{"Layer1", 1, true}, LayerCase{"Layer2", 2, true},
                    LayerCase{"Layer3", 3, false}, LayerCase{"Layer4", 4, true}, LayerCase{"Layer5", 5, false},
                    LayerCase{"Layer8", 8, true}, LayerCase{"Layer9", 9, true}, LayerCase{"Layer10", 10, true},
                    LayerCase{"Layer11", 11, false}, LayerCase{"Layer13", 13, true}, LayerCase{"Layer17", 17, true},
                    LayerCase{"Layer20", 20, true}, LayerCase{"Layer30", 30, true}, LayerCase{"Layer31", 31, false},
                    LayerCase{"Layer66IsLayer2", 66, true}, LayerCase{"Layer67IsLayer3", 67, false},
                    LayerCase{"Layer94IsLayer30", 94, true}, LayerCase{"Layer127IsLayer63", 127, false},
                    LayerCase{"FilterBitsAboveTheLayerIgnored", 0xABCD0011, true},
                    LayerCase{"FilterBitsAboveTheLayerIgnoredOnLayer3", 0x12345603, false}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// Which of the collected hits decides: bodies placed (and so reported) in the order given.
enum class Owner { ActorA, ActorB, None };

// One body on the ray. Several of them can belong to the same actor or to nobody.
struct PlacedSlab {
  float x;
  Owner owner;
  // The cases that leave this out rely on the biped layer being accepted.
  std::uint32_t layer = sim::Body::kBipedLayer;
  std::optional<float> reportedFraction;  // unset: the true one
};

struct BestHitCase {
  const char* name;
  std::vector<PlacedSlab> slabs;
  bool hit;
  // Looked at only when a hit is expected; otherwise the character has to be null.
  Owner chosen;
  // Checked without a hit as well: when the nearest body belongs to no scene object, the result
  // still carries that body's point, at 300.
  float hitX;
};

class PickRayBestHit : public RaycastTest, public testing::WithParamInterface<BestHitCase> {
 protected:
  // Both actors' own bodies stand at x = 5000, far past the ray's end at 1000, so a pick can reach
  // these actors only through the slabs attached to their nodes.
  sim::PlacedReference& actorA = physics.AddActor(SlabLeast(5000), SlabGreatest(5000));  // beyond the ray
  sim::PlacedReference& actorB = physics.AddActor(SlabLeast(5000), SlabGreatest(5000));
};

// The nearest collected hit is chosen first and its owner looked up afterwards. Of two equal
// fractions the earlier one stays. If the nearest belongs to nothing, the pick ends without a hit
// and does not fall back to an actor farther away, so a slab of no owner at 300 hides an actor at
// 600.
TEST_P(PickRayBestHit, TheFirstOfTheNearestHitsDecides) {
  const BestHitCase& c = GetParam();
  for (const PlacedSlab& slab : c.slabs) {
    sim::Body& body = physics.AddBox(SlabLeast(slab.x), SlabGreatest(slab.x)).OnLayer(slab.layer);
    if (slab.owner != Owner::None) body.PartOf(slab.owner == Owner::ActorA ? &actorA.node : &actorB.node);
    // Changes the fraction that is reported and not the slab's place, which is how a NaN or an
    // infinity gets to the collector.
    if (slab.reportedFraction) body.ReportingFraction(*slab.reportedFraction);
  }
  const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
  EXPECT_EQ(result.hit, c.hit);
  const void* expected = !c.hit                      ? nullptr
                         : c.chosen == Owner::ActorA ? actorA.reference.Address()
                                                     : actorB.reference.Address();
  EXPECT_EQ(static_cast<const void*>(result.hitCharacter), expected);
  EXPECT_NEAR(result.hitPos.x, c.hitX, 1e-3f);
  // The ray starts at x = 0 and keeps its y and z, so the distance to the point equals the point's
  // x.
  EXPECT_NEAR(result.rayLength, c.hitX, 1e-3f) << "from the start to the point";
  // Read at the place in the collector where the game itself looks. A NaN left there would make
  // every less-than or greater-than test against it false.
  const float fractionTheGameReads =
      sim::FieldAt<float>(&Raycast::GetCastCollector(), sim::GamePhysics::kCollectorFraction);
  EXPECT_TRUE(std::isfinite(fractionTheGameReads)) << fractionTheGameReads;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickRayBestHit,
    testing::Values(BestHitCase{.name = "EqualFractionsTheFirstCollected",
                                .slabs = {{.x = 300, .owner = Owner::ActorA}, {.x = 300, .owner = Owner::ActorB}},
                                .hit = true,
                                .chosen = Owner::ActorA,
                                .hitX = 300},
                    BestHitCase{.name = "ALaterNearerOneReplaces",
                                .slabs = {{.x = 600, .owner = Owner::ActorA}, {.x = 300, .owner = Owner::ActorB}},
                                .hit = true,
                                .chosen = Owner::ActorB,
                                .hitX = 300},
                    BestHitCase{.name = "ALaterFartherOneDoesNot",
                                .slabs = {{.x = 300, .owner = Owner::ActorA}, {.x = 600, .owner = Owner::ActorB}},
                                .hit = true,
                                .chosen = Owner::ActorA,
                                .hitX = 300},
                    BestHitCase{
                        .name = "ANearerOneOnARejectedLayerIsNotCollected",
                        .slabs = {{.x = 600, .owner = Owner::ActorA}, {.x = 300, .owner = Owner::ActorB, .layer = 3}},
                        .hit = true,
                        .chosen = Owner::ActorA,
                        .hitX = 600},
                    BestHitCase{.name = "TheNearestBelongingToNoSceneObjectMakesNoHit",
                                .slabs = {{.x = 600, .owner = Owner::ActorA}, {.x = 300, .owner = Owner::None}},
                                .hit = false,
                                .chosen = Owner::None,
                                .hitX = 300},
                    BestHitCase{.name = "AHitReportedWithoutANumberIsNotCollected",
                                .slabs = {{.x = 300, .owner = Owner::ActorB, .reportedFraction = kNaN},
                                          {.x = 600, .owner = Owner::ActorA}},
                                .hit = true,
                                .chosen = Owner::ActorA,
                                .hitX = 600},
                    BestHitCase{.name = "AHitReportedWithAnInfiniteFractionIsNotCollected",
                                .slabs = {{.x = 600, .owner = Owner::ActorA},
                                          {.x = 300, .owner = Owner::ActorB, .reportedFraction = kInfinity}},
                                .hit = true,
                                .chosen = Owner::ActorA,
                                .hitX = 600}),
    [](const testing::TestParamInfo<BestHitCase>& info) { return std::string(info.param.name); });

// What the hit body belongs to: the game's look-up gives its scene object, and the node its reference.
enum class Belongs { Nothing, NodeWithoutReference, ObjectReference, ActorReference };

struct OwnerCase {
  const char* name;
  // Picks how far the chain from body to scene object to reference goes in this case.
  Belongs belongs;
  bool hit;
  bool character;
};

class PickRayOwners : public RaycastTest, public testing::WithParamInterface<OwnerCase> {};

// A body without a scene object gives no hit. With a scene object it is a hit, even if that object
// has no reference or the reference is no actor; the character is then null. Code that uses the
// result must therefore not take a hit to mean that there is a character.
TEST_P(PickRayOwners, OnlyAnActorsReferenceIsTheHitCharacter) {
  const OwnerCase& c = GetParam();
  // Declared outside the switch because the body refers to it by address and the pick follows that
  // address later.
  sim::SceneObject bareNode;
  const void* reference = nullptr;
  switch (c.belongs) {
    case Belongs::Nothing:
      physics.AddBox(SlabLeast(250), SlabGreatest(250));
      break;
    case Belongs::NodeWithoutReference:
      physics.AddBox(SlabLeast(250), SlabGreatest(250)).PartOf(&bareNode);
      break;
    case Belongs::ObjectReference:
      reference = physics.AddObject(SlabLeast(250), SlabGreatest(250)).reference.Address();
      break;
    case Belongs::ActorReference:
      reference = physics.AddActor(SlabLeast(250), SlabGreatest(250)).reference.Address();
      break;
  }
  const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
  EXPECT_EQ(result.hit, c.hit);
  // The non-actor case has a real reference in hand, yet null is expected, which tells a check of
  // the reference's kind from a mere check that one exists.
  EXPECT_EQ(static_cast<const void*>(result.hitCharacter), c.character ? reference : nullptr);
  EXPECT_PRED_FORMAT3(VectorNear, result.hitPos, glm::vec4(250, 0, 50, 0), 1e-3f) << "the point in every case";
  // One look-up in all four cases, including the one where it finds nothing.
  EXPECT_EQ(physics.CallCounts().sceneObject, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PickRayOwners,
                         testing::Values(OwnerCase{"NoSceneObject", Belongs::Nothing, false, false},
                                         OwnerCase{"ASceneObjectOfNoReference", Belongs::NodeWithoutReference, true,
                                                   false},
                                         OwnerCase{"ANonActorReference", Belongs::ObjectReference, true, false},
                                         OwnerCase{"AnActor", Belongs::ActorReference, true, true}),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

TEST_F(PickRay, TheHitBodysRootCollidableGivesTheLayerAndTheOwner) {
  // The part bodies carry a rejected layer where a root has its filter info, and the game finds no
  // scene object from them.
  sim::PlacedReference& actor = physics.AddActor(SlabLeast(400), SlabGreatest(400));
  // Depth 0 reports the root itself. At each greater depth the reported part alone would give a
  // rejected layer and no owner, so the collector has to climb all the way up; stopping one level
  // short fails here.
  for (std::size_t depth = 0; depth <= sim::Body::kMaxDepth; ++depth) {
    actor.body->ReportedAtDepth(depth);
    const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
    EXPECT_TRUE(result.hit) << "reported " << depth << " levels below the root";
    EXPECT_EQ(static_cast<const void*>(result.hitCharacter), actor.reference.Address());
  }
}

TEST_F(PickRay, TheRequestIsTheRayInPhysicsUnitsAndTheCollector) {
  // The w components of the two ends differ, 1 and 2001, to show that w is carried along the ray
  // like the other three.
  const glm::vec4 start = Point(1234.5f, -2000.0f, 310.25f, 1.0f);
  const glm::vec4 end = Point(-800.0f, 650.0f, 90.0f, 2001.0f);
  physics.AddObject({-200, -600, 0}, {-150, 0, 400});
  const std::uint32_t countBefore = PlayerCount();
  const Raycast::RayResult result = Raycast::PickRay(start, end);
  ASSERT_TRUE(result.hit);
  EXPECT_NEAR(result.hitPos.x, -150.0f, 1e-2f);
  // The ray enters the box at x = -150, which is 1384.5 of 2034.5 units along x, a fraction of
  // about 0.68. The same fraction of the 2000 units of w gives about 1362.
  EXPECT_NEAR(result.hitPos.w, 1.0f + 2000.0f * (result.hitPos.x - start.x) / (end.x - start.x), 1e-2f);
  // A difference in w therefore lengthens the result beyond the distance in space. Ends with equal
  // w give the plain distance.
  EXPECT_FLOAT_EQ(result.rayLength, glm::length(result.hitPos - start)) << "all four components";

  const sim::GamePhysics::PickCall& pick = physics.LastPick();
  EXPECT_EQ(physics.CallCounts().pick, 1);
  EXPECT_EQ(pick.world, physics.World());
  EXPECT_TRUE(pick.aligned);
  // The factor turns game units into physics units: a start x of 1234.5 becomes about 17.638.
  EXPECT_PRED_FORMAT3(VectorNear, pick.from, start * 0.0142875f, 0.0f);
  // The request holds the scaled way from start to end and not the end point: in x, -2034.5
  // becomes about -29.068.
  EXPECT_PRED_FORMAT3(VectorNear, pick.ray, (end - start) * 0.0142875f, 0.0f);
  EXPECT_EQ(pick.collector, &Raycast::GetCastCollector());
  float value40;
  std::int32_t ids[3];
  // The request is kept as bytes, so the numbers are copied out instead of being read through a
  // pointer of another type.
  std::memcpy(&value40, &pick.request[0x40], sizeof value40);
  std::memcpy(ids, &pick.request[0x44], sizeof ids);
  EXPECT_EQ(value40, 1.0f);
  EXPECT_EQ(ids[0], -1);
  EXPECT_EQ(ids[1], -1);
  EXPECT_EQ(ids[2], -1);
  for (std::size_t byte = 0; byte < pick.request.size(); ++byte) {
    // The four ranges that may hold something; 0x40 to 0x50 is the float and the three integers
    // checked above. All other bytes must be 0, so the request has to be cleared before it is
    // filled, or leftovers from the stack would reach the game.
    const bool written =
        byte < 0x10 || (byte >= 0x40 && byte < 0x50) || (byte >= 0x90 && byte < 0xA0) || (byte >= 0xA8 && byte < 0xB0);
    if (!written) {
      EXPECT_EQ(pick.request[byte], 0) << "byte " << byte;
    }
  }
  EXPECT_EQ(pick.playerRefCount, countBefore + 1) << "the player is held while the game looks";
  EXPECT_EQ(PlayerCount(), countBefore);
}

// The reset comes at the start of a pick and not at its end, so the hits of a finished pick can be
// looked at until the next one begins.
TEST_F(PickRay, EachPickStartsFromAResetCollector) {
  physics.AddObject(SlabLeast(200), SlabGreatest(200));
  physics.AddObject(SlabLeast(700), SlabGreatest(700));
  // Lies between the other two but on a rejected layer, so it must neither be listed nor change
  // the fraction.
  physics.AddObject(SlabLeast(300), SlabGreatest(300)).body->OnLayer(3);
  const hkpCastCollector& collector = Raycast::GetCastCollector();

  Raycast::PickRay(kStart, kEnd);
  // A fraction of 1 is the far end of the ray.
  EXPECT_EQ(physics.LastPick().collectorFraction, 1.0f);
  ASSERT_EQ(collector.hits.size(), 2u);
  // The game reads the fraction back: every accepted hit sets it, a farther one too; a rejected one not.
  EXPECT_FLOAT_EQ(sim::FieldAt<float>(&collector, sim::GamePhysics::kCollectorFraction), 0.7f);
  // The slab at 200 was placed first, so it is listed first, with 200 / 1000 as its fraction.
  EXPECT_FLOAT_EQ(collector.hits[0].fraction, 0.2f);
  EXPECT_EQ(collector.hits[0].normal, glm::vec4(-1, 0, 0, 0));

  // This ray ends at x = 100, before the nearest slab at 200, so a hit found in the list now could
  // only be left over from the first pick.
  Raycast::PickRay(kStart, kStart + Point(100, 0, 0));
  EXPECT_EQ(physics.LastPick().collectorFraction, 1.0f) << "the last pick's fraction is gone";
  EXPECT_TRUE(collector.hits.empty());
  EXPECT_EQ(sim::FieldAt<float>(&collector, sim::GamePhysics::kCollectorFraction), 1.0f);
}

// The game knows the collector by its bytes and its function table alone, so moving a member or
// changing the order of the slots breaks the calls even though the plugin still compiles.
TEST_F(PickRay, TheCollectorIsLaidOutAndCalledAsTheGameExpects) {
  hkpCastCollector& collector = Raycast::GetCastCollector();
  Raycast::PickRay(kStart, kEnd);  // a reset one
  // CollectHit is a static function that takes the collector as its first argument, so its plain
  // address can stand in the table.
  EXPECT_EQ(sim::TableEntryOf(&collector, 0), reinterpret_cast<const void*>(&hkpCastCollector::CollectHit));
  EXPECT_EQ(sim::FieldAt<float>(&collector, 0x08), 1.0f);
  EXPECT_EQ(sim::FieldAt<float>(&collector, 0x20), 0.0f);
  // The vector of hits keeps reserved room and so holds pointers that are not 0. It has to lie
  // outside these bytes.
  for (std::size_t byte = 0x24; byte < 0x70; ++byte) {
    EXPECT_EQ(sim::FieldAt<std::uint8_t>(&collector, byte), 0) << "byte " << byte;
  }
  // Picks with up to 64 hits then need no allocation while the game is calling back.
  EXPECT_GE(collector.hits.capacity(), 64u);

  // Slot 1 as the game's destructor would be called, freeing included: the collector stays the plugin's.
  using Destructor = void* (*)(void*, std::uint32_t);
  // The 1 is the flag that asks such a destructor to free the memory as well. The slot has to hand
  // the object back untouched, because later picks use the same collector.
  EXPECT_EQ(reinterpret_cast<Destructor>(sim::TableEntryOf(&collector, 1))(&collector, 1), &collector);
  // A report on no body at all is ignored.
  const GameRayHitReport report{{0, 0, 1, 0}, 0.5f, -1, 0xFFFFFFFF, 0};
  using CollectHit = void (*)(void*, const void*, const void*);
  // The report is an ordinary one with a finite fraction of 0.5, so the null body is the reason it
  // is ignored. The body must be checked before its layer is read.
  reinterpret_cast<CollectHit>(sim::TableEntryOf(&collector, 0))(&collector, nullptr, &report);
  EXPECT_TRUE(collector.hits.empty());

  physics.AddActor(SlabLeast(100), SlabGreatest(100));
  EXPECT_TRUE(Raycast::PickRay(kStart, kEnd).hit) << "still collects";
}

// The list may outgrow its reserve in the middle of a pick, and the best hit has to stay right
// while the elements move to new memory.
TEST_F(PickRay, MoreHitsThanReservedAreAllCollected) {
  sim::PlacedReference& actor = physics.AddActor(SlabLeast(5000), SlabGreatest(5000));
  // Each nearer than the one before: every one replaces the best so far.
  for (int i = 0; i < 100; ++i) physics.AddBox(SlabLeast(900.0f - 5.0f * i), SlabGreatest(900.0f)).PartOf(&actor.node);
  const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
  EXPECT_TRUE(result.hit);
  // The last box, i = 99, begins at 900 - 5 * 99 = 405.
  EXPECT_NEAR(result.hitPos.x, 405.0f, 1e-3f);
  const hkpCastCollector& collector = Raycast::GetCastCollector();
  EXPECT_EQ(collector.hits.size(), 100u);
  // Ten units long, so it meets nothing and leaves the list empty. Clearing must keep the memory,
  // or the next crowded pick would have to allocate again.
  Raycast::PickRay(kStart, kStart + Point(10, 0, 0));
  EXPECT_GE(collector.hits.capacity(), 100u) << "the grown list keeps its room";
}

// 1e38 is itself a finite float, so a check of the fraction lets it through. Multiplied by the
// ray's 1000 units it passes the largest float, about 3.4e38, and the point becomes infinite. The
// point therefore needs its own check after it is computed.
TEST_F(PickRay, AHitWhosePointCannotBeFiniteIsDropped) {
  // A faulty game reports a fraction far outside the ray: the point would be infinite.
  physics.AddActor(SlabLeast(100), SlabGreatest(100)).body->ReportingFraction(1e38f);
  const Raycast::RayResult result = Raycast::PickRay(kStart, kEnd);
  EXPECT_FALSE(result.hit);
  // The body belongs to an actor, so the character must be withheld together with the hit.
  EXPECT_EQ(result.hitCharacter, nullptr);
}

}  // namespace
