// The hand-off between the crosshair's update side and its Present side: a taken frame is always
// whole, updates the drawing side missed are all in the next take with the latest placement, nothing
// allocates once the storage has grown, and two threads exchanging frames at full speed never see
// half of one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "allocation/allocation_counter.h"
#include "crosshair/frame_exchange.h"

namespace {

using Crosshair::CrosshairFrame;
using Crosshair::FrameExchange;

// A line that says which update made it and where in that update it stands.
Render::Line MarkedLine(int update, int index) {
  const glm::vec4 colour(1.0f);
  return {{glm::vec3(float(update), float(index), 0.0f), colour}, {glm::vec3(float(update), float(index), 1.0f), colour}};
}
int UpdateOf(const Render::Line& line) { return static_cast<int>(line.start.pos.x); }
int IndexOf(const Render::Line& line) { return static_cast<int>(line.start.pos.y); }

// Update `update` with `lines` lines; it places the crosshair at x = update when it places it.
void Fill(CrosshairFrame& frame, int update, int lines, bool places) {
  for (int index = 0; index < lines; ++index) frame.arcLines.push_back(MarkedLine(update, index));
  frame.drawWorldCrosshair = places;
  frame.hitCharacter = places && update % 3 == 0;
  frame.position = glm::vec3(float(update), 0.0f, 0.0f);
  frame.rotation = glm::vec3(0.0f, float(update), 0.0f);
}

class CrosshairFrameExchange : public testing::Test {
 protected:
  bool Take() {
    taken.Clear();
    return exchange.Take(taken, kind);
  }

  FrameExchange exchange;
  CrosshairFrame update;
  CrosshairFrame taken;
  std::optional<Config::CrosshairType> kind;
};

TEST_F(CrosshairFrameExchange, APublishedFrameIsTakenWholeOnceAndLeavesTheUpdatesFrameEmpty) {
  Fill(update, 1, 5, true);
  exchange.Publish(update);
  EXPECT_TRUE(update.arcLines.empty());
  EXPECT_FALSE(update.drawWorldCrosshair);
  ASSERT_TRUE(Take());
  EXPECT_EQ(taken.arcLines.size(), 5u);
  EXPECT_TRUE(taken.drawWorldCrosshair);
  EXPECT_EQ(taken.position, glm::vec3(1, 0, 0));
  EXPECT_EQ(taken.rotation, glm::vec3(0, 1, 0));
  EXPECT_FALSE(Take()) << "nothing new";
  EXPECT_TRUE(taken.arcLines.empty());
  EXPECT_FALSE(taken.drawWorldCrosshair) << "drawn once, then no more";
}

// Two updates between two Presents: the lines of both, in order, and the placement of the later one
// that placed the crosshair; a placement is cleared only by a draw.
TEST_F(CrosshairFrameExchange, UpdatesTheDrawingSideMissedAreMergedIntoTheNextTake) {
  Fill(update, 1, 3, true);
  exchange.Publish(update);
  Fill(update, 2, 2, false);
  exchange.Publish(update);
  ASSERT_TRUE(Take());
  ASSERT_EQ(taken.arcLines.size(), 5u);
  EXPECT_EQ(UpdateOf(taken.arcLines[2]), 1);
  EXPECT_EQ(UpdateOf(taken.arcLines[3]), 2);
  EXPECT_TRUE(taken.drawWorldCrosshair) << "kept from the first update";
  EXPECT_EQ(taken.position.x, 1.0f);
  Fill(update, 3, 1, true);
  exchange.Publish(update);
  Fill(update, 4, 1, true);
  exchange.Publish(update);
  ASSERT_TRUE(Take());
  EXPECT_EQ(taken.position.x, 4.0f);
  EXPECT_EQ(taken.rotation.y, 4.0f);
  EXPECT_FALSE(taken.hitCharacter) << "update 4's, not update 3's";
}

TEST_F(CrosshairFrameExchange, LinesWaitingBeyondTheirBoundGiveWayToTheNewestUpdate) {
  int updates = 0;
  while (true) {
    Fill(update, ++updates, 128, false);
    exchange.Publish(update);
    if (128 * updates > static_cast<int>(FrameExchange::kMaxWaitingLines)) break;
  }
  ASSERT_TRUE(Take());
  ASSERT_EQ(taken.arcLines.size(), 128u);
  EXPECT_EQ(UpdateOf(taken.arcLines.front()), updates);
}

TEST_F(CrosshairFrameExchange, TheKindLastAskedForIsTakenWithEveryFrame) {
  EXPECT_FALSE(Take());
  EXPECT_EQ(kind, std::nullopt);
  exchange.RequestKind(Config::CrosshairType::Dot);
  exchange.RequestKind(static_cast<Config::CrosshairType>(0));
  EXPECT_FALSE(Take()) << "a kind is no frame";
  EXPECT_EQ(kind, static_cast<Config::CrosshairType>(0));
}

TEST_F(CrosshairFrameExchange, NothingAllocatesOnceTheLineStorageHasGrown) {
  const auto cycle = [&](int lines) {
    Fill(update, 1, lines, true);
    exchange.Publish(update);
    Fill(update, 2, lines, true);
    exchange.Publish(update);
    Take();
  };
  for (int warm = 0; warm < 4; ++warm) cycle(128);
  const std::int64_t before = allocation::Allocations();
  for (int round = 0; round < 100; ++round) cycle(1 + round % 128);
  EXPECT_EQ(allocation::Allocations() - before, 0);
}

// The update thread publishes as fast as it can while the drawing thread takes as fast as it can.
// Every take holds whole updates in order, with no update left out unless the bound dropped it
// whole, and the placement of the latest placing update among them.
TEST(CrosshairFrameExchangeThreads, TwoThreadsNeverSeeHalfAnUpdate) {
  constexpr int kUpdates = 20000;
  constexpr int kTakes = 200;
  FrameExchange exchange;
  std::atomic<bool> done{false};
  std::atomic<int> takes{0};
  std::atomic<int> updates{0};
  // At least kUpdates, and on until the drawing side has taken kTakes times: the two overlap. Beyond
  // kUpdates one update per take, so that a drawing side the system seldom runs still gets its takes.
  std::thread updater([&] {
    CrosshairFrame frame;
    int update = 0;
    while (update < kUpdates || takes.load() < kTakes) {
      const int takesBefore = takes.load();
      ++update;
      Fill(frame, update, 1 + update % 7, update % 2 == 0);
      exchange.Publish(frame);
      if (update >= kUpdates)
        while (takes.load() == takesBefore) std::this_thread::yield();
    }
    updates.store(update);
    done.store(true);
  });
  CrosshairFrame taken;
  std::optional<Config::CrosshairType> kind;
  int lastUpdate = 0;
  bool finished = false;
  while (!finished) {
    finished = done.load();
    taken.Clear();
    if (!exchange.Take(taken, kind)) continue;
    takes.fetch_add(1);
    const int before = lastUpdate;
    int latestPlacing = 0;
    for (std::size_t at = 0; at < taken.arcLines.size();) {
      const int update = UpdateOf(taken.arcLines[at]);
      ASSERT_GT(update, lastUpdate) << "in order, each once";
      const int lines = 1 + update % 7;
      ASSERT_LE(at + lines, taken.arcLines.size()) << "update " << update << " cut short";
      for (int index = 0; index < lines; ++index) {
        ASSERT_EQ(UpdateOf(taken.arcLines[at + index]), update);
        ASSERT_EQ(IndexOf(taken.arcLines[at + index]), index);
      }
      if (update % 2 == 0) latestPlacing = update;
      lastUpdate = update;
      at += lines;
    }
    // Updates whose lines the bound dropped still placed the crosshair: the latest placing update
    // since the last take places it, dropped or kept.
    const int firstKept = taken.arcLines.empty() ? lastUpdate + 1 : UpdateOf(taken.arcLines.front());
    int placer = latestPlacing;
    for (int dropped = firstKept - 1; placer == 0 && dropped > before; --dropped)
      if (dropped % 2 == 0) placer = dropped;
    ASSERT_EQ(taken.drawWorldCrosshair, placer != 0);
    if (placer != 0) {
      ASSERT_EQ(taken.position.x, float(placer));
      ASSERT_EQ(taken.rotation.y, float(placer)) << "position and rotation of one update";
      ASSERT_EQ(taken.hitCharacter, placer % 3 == 0);
    }
  }
  updater.join();
  EXPECT_EQ(lastUpdate, updates.load()) << "the last update is drawn";
  EXPECT_GE(takes.load(), kTakes);
}

}  // namespace
