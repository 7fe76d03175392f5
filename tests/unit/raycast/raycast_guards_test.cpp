// Both casts before they reach the game: input that is not finite, a game missing the player, its cell,
// the camera or the world, and a database missing one of the routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "offsets/address_database.h"
#include "raycast/raycast.h"
#include "sim/game_camera.h"
#include "unit/raycast/raycast_fixture.h"

namespace {

using test::RaycastTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kRadius = 15.0f;

// A wall across the x axis that every sound cast below meets.
class RaycastGuards : public RaycastTest {
 protected:
  // The box spans x 100 to 120, y -100 to 100 and z -100 to 200, so the segment from (0, 0, 50) to
  // (300, 0, 50) used below enters it at x = 100. With the wall in the way, a result of no hit
  // comes from what the case broke and not from an empty world.
  RaycastGuards() { physics.AddActor({100, -100, -100}, {120, 100, 200}); }
};

struct InputCase {
  const char* name;
  glm::vec4 start, end;
  float radius;
  bool pickToo;  // the point pair alone is at fault, so the pick is asked as well
};

class RaycastNonFiniteInput : public RaycastGuards, public testing::WithParamInterface<InputCase> {};

// The wall is in place and nothing is taken away, so the input alone decides. The player's count
// is read first, because a cast that took a reference and then returned early without giving it
// back would leave it higher.
TEST_P(RaycastNonFiniteInput, GivesNoHitWithoutCallingTheGame) {
  const InputCase& c = GetParam();
  const std::uint32_t countBefore = PlayerCount();
  EXPECT_FALSE(Raycast::CastRay(c.start, c.end, c.radius).hit);
  // PickRay takes no radius. In the two radius rows its points are finite and lead into the wall,
  // so asking it there would reach the game and spoil the zero total below.
  if (c.pickToo) {
    EXPECT_FALSE(Raycast::PickRay(c.start, c.end).hit);
  }
  EXPECT_EQ(physics.CallCounts().Total(), 0);
  EXPECT_EQ(PlayerCount(), countBefore);
}

// Both ends of TheSegmentBeyondAFloat are finite, as 3e38 is under the largest float of about
// 3.4e38, but their difference of 6e38 overflows to infinity. Testing the components one by one
// would let it through. The StartWNaN and EndWNaN rows hold the unused-looking fourth component to
// the same rule.
INSTANTIATE_TEST_SUITE_P(
    Table, RaycastNonFiniteInput,
    testing::Values(InputCase{"StartXNaN", {kNaN, 0, 50, 0}, {300, 0, 50, 0}, kRadius, true},
                    InputCase{"StartWNaN", {0, 0, 50, kNaN}, {300, 0, 50, 0}, kRadius, true},
                    InputCase{"StartInfinite", {-kInfinity, 0, 50, 0}, {300, 0, 50, 0}, kRadius, true},
                    InputCase{"EndYNaN", {0, 0, 50, 0}, {300, kNaN, 50, 0}, kRadius, true},
                    InputCase{"EndWNaN", {0, 0, 50, 0}, {300, 0, 50, kNaN}, kRadius, true},
                    InputCase{"EndZInfinite", {0, 0, 50, 0}, {300, 0, kInfinity, 0}, kRadius, true},
                    InputCase{"TheSegmentBeyondAFloat", {-3e38f, 0, 50, 0}, {3e38f, 0, 50, 0}, kRadius, true},
                    InputCase{"RadiusNaN", {0, 0, 50, 0}, {300, 0, 50, 0}, kNaN, false},
                    InputCase{"RadiusInfinite", {0, 0, 50, 0}, {300, 0, 50, 0}, kInfinity, false}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

enum class Missing { Nothing, Player, Cell, World, Camera, CameraValue };

struct MissingCase {
  const char* name;
  Missing missing;
  // The two expectations also serve as call counts: true means exactly one call of that routine,
  // false means none.
  bool castHits;
  bool pickHits;
};

class RaycastMissingGameThings : public RaycastGuards, public testing::WithParamInterface<MissingCase> {
 protected:
  // The camera case writes null to a variable reached through a static function, so the value
  // could outlast this test. This destructor runs before those of the base classes, while
  // game.camera can still give the pointer to put back. In the other cases it writes back the
  // pointer already there.
  ~RaycastMissingGameThings() override {
    *static_cast<void**>(sim::GameCamera::SingletonVariable()) = game.camera.Singleton();
  }

  // Camera clears only the pointer to the camera and leaves the object itself, which is what makes
  // restoring it possible. CameraValue does the reverse: the camera stays and only its value is
  // absent.
  void TakeAway(Missing missing) {
    switch (missing) {
      case Missing::Nothing:
        return;
      case Missing::Player:
        return game.player.SetPresent(false);
      case Missing::Cell:
        return physics.SetPlayerInCell(false);
      case Missing::World:
        return physics.SetCellHasWorld(false);
      case Missing::Camera:
        *static_cast<void**>(sim::GameCamera::SingletonVariable()) = nullptr;
        return;
      case Missing::CameraValue:
        return physics.SetCameraValuePresent(false);
    }
  }
};

TEST_P(RaycastMissingGameThings, AreNoHitAndLeaveThePlayersCountAsItWas) {
  const MissingCase& c = GetParam();
  TakeAway(c.missing);
  // Read after TakeAway, so that the comparison at the end covers the two casts and not the
  // removal.
  const std::uint32_t countBefore = PlayerCount();
  const glm::vec4 start = Point(0, 0, 50);
  const glm::vec4 end = Point(300, 0, 50);

  EXPECT_EQ(Raycast::CastRay(start, end, kRadius).hit, c.castHits);
  EXPECT_EQ(physics.CallCounts().hullCast, c.castHits ? 1 : 0) << "the hull cast is called only with a world";
  EXPECT_EQ(Raycast::PickRay(start, end).hit, c.pickHits);
  EXPECT_EQ(physics.CallCounts().pick, c.pickHits ? 1 : 0);
  EXPECT_EQ(PlayerCount(), countBefore);
}

// The first row is the control that proves both casts hit when all is present. Player, cell and
// world stop both casts, while the two camera rows stop the hull cast only: there hullCast stays 0
// and pick reaches 1.
INSTANTIATE_TEST_SUITE_P(Table, RaycastMissingGameThings,
                         testing::Values(MissingCase{"Nothing", Missing::Nothing, true, true},
                                         MissingCase{"NoPlayer", Missing::Player, false, false},
                                         MissingCase{"NoCell", Missing::Cell, false, false},
                                         MissingCase{"NoWorld", Missing::World, false, false},
                                         MissingCase{"NoPlayerCameraThePickNeedsNone", Missing::Camera, false, true},
                                         MissingCase{"NoCameraValueThePickNeedsNone", Missing::CameraValue, false,
                                                     true}),
                         [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// A routine is looked up once for the life of the process: each case runs in a process of its own.
struct RoutineCase {
  const char* name;
  std::uint64_t id;
  bool castHits;
  bool pickHits;
  // Kept apart from pickHits because a pick can fill in hitPos and still report no hit.
  bool pickFindsThePoint;
};

using RaycastMissingRoutineDeathTest = RaycastGuards;

// In the threadsafe style each child process starts the test binary afresh and runs only its own
// statement. The parent never runs that statement, so an id erased for one case is still there for
// the next.
TEST_F(RaycastMissingRoutineDeathTest, AnIdTheDatabaseLacksMeansNoHit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const RoutineCase cases[] = {
      {"HullCast", sim::kHullCastId, false, true, true},
      {"CellWorld", sim::kCellWorldId, false, false, false},
      {"SceneObjectOfCollidable", sim::kSceneObjectOfCollidableId, true, false, true},
  };
  for (const RoutineCase& c : cases) {
    // The id has to be erased before the database is written, and the database written before it
    // is loaded, or the lookup would still find the routine. Exit code 2 means the load failed, 1
    // that a result differed, 0 that both matched. The point counts as found when x lies between
    // 99 and 101, around the wall's face at 100.
    EXPECT_EXIT(
        {
          game.gameThings.erase(c.id);
          game.WriteDatabase();
          if (!Offsets::GetDatabase().LoadFile(1, 5, 97, 0)) std::exit(2);
          const glm::vec4 start = Point(0, 0, 50);
          const glm::vec4 end = Point(300, 0, 50);
          const bool castAsExpected = Raycast::CastRay(start, end, kRadius).hit == c.castHits;
          const Raycast::RayResult pick = Raycast::PickRay(start, end);
          const bool pickAsExpected =
              pick.hit == c.pickHits && (pick.hitPos.x > 99.0f && pick.hitPos.x < 101.0f) == c.pickFindsThePoint;
          std::exit(castAsExpected && pickAsExpected ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << c.name;
  }
}

}  // namespace
