#include "hooks/virtual_table_swap.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A game object as the game lays it out: a pointer to a table of functions taking the object first,
// the table in read-only memory.
struct GameObject;
using Operation = int (*)(GameObject*);

int First(GameObject*) { return 1; }
int Second(GameObject*) { return 2; }
int Third(GameObject*) { return 3; }
int Redirected(GameObject*) { return 40; }
int AlsoRedirected(GameObject*) { return 50; }

const Operation kTable[] = {First, Second, Third};

struct GameObject {
  const Operation* table = kTable;
  int Call(int slot) { return table[slot](this); }
};

std::uint64_t AddressOf(Operation operation) { return reinterpret_cast<std::uint64_t>(operation); }

TEST(VirtualTableSwap, RedirectsTheSlotsForEveryObjectOfTheClassAndKeepsTheOriginals) {
  GameObject object;
  GameObject sibling;
  Hooks::SlotMap originals;
  Hooks::VirtualTableSwap swap(reinterpret_cast<std::uint64_t>(&object),
                               {{0, AddressOf(Redirected)}, {2, AddressOf(AlsoRedirected)}}, &originals);
  ASSERT_TRUE(swap.Hook());
  EXPECT_EQ(object.Call(0), 40);
  EXPECT_EQ(object.Call(1), 2);
  EXPECT_EQ(sibling.Call(2), 50) << "the table is the class's";
  EXPECT_EQ(originals, (Hooks::SlotMap{{0, AddressOf(First)}, {2, AddressOf(Third)}}));

  EXPECT_TRUE(swap.Unhook());
  EXPECT_EQ(object.Call(0), 1);
  EXPECT_EQ(object.Call(2), 3);
  EXPECT_FALSE(swap.Unhook()) << "nothing left to undo";
}

TEST(VirtualTableSwap, DestroyingASwapInPlaceUndoesIt) {
  GameObject object;
  Hooks::SlotMap originals;
  auto swap = std::make_unique<Hooks::VirtualTableSwap>(reinterpret_cast<std::uint64_t>(&object),
                                                        Hooks::SlotMap{{1, AddressOf(Redirected)}}, &originals);
  ASSERT_TRUE(swap->Hook());
  EXPECT_EQ(object.Call(1), 40);
  swap.reset();
  EXPECT_EQ(object.Call(1), 2);
  EXPECT_EQ(originals.at(1), AddressOf(Second)) << "the originals outlive the swap";
}

TEST(VirtualTableSwap, SwappingAnEntryTwiceKeepsTheFirstReplacementAsTheDisplacedFunction) {
  GameObject object;
  Hooks::SlotMap first;
  Hooks::SlotMap second;
  Hooks::VirtualTableSwap outer(reinterpret_cast<std::uint64_t>(&object), {{0, AddressOf(Redirected)}}, &first);
  Hooks::VirtualTableSwap inner(reinterpret_cast<std::uint64_t>(&object), {{0, AddressOf(AlsoRedirected)}}, &second);
  ASSERT_TRUE(outer.Hook());
  ASSERT_TRUE(inner.Hook());
  EXPECT_EQ(second.at(0), AddressOf(Redirected));
  EXPECT_EQ(object.Call(0), 50);
}

TEST(VirtualTableSwap, ASecondHookOfASwapInPlaceAnswersFalseAndChangesNothing) {
  GameObject object;
  Hooks::SlotMap originals;
  Hooks::VirtualTableSwap swap(reinterpret_cast<std::uint64_t>(&object), {{1, AddressOf(Redirected)}}, &originals);
  ASSERT_TRUE(swap.Hook());
  originals[1] = AddressOf(Third);  // a record the second hook must not touch either
  EXPECT_FALSE(swap.Hook());
  EXPECT_EQ(object.Call(1), 40);
  EXPECT_EQ(originals, (Hooks::SlotMap{{1, AddressOf(Third)}}));
  ASSERT_TRUE(swap.Unhook());
  EXPECT_EQ(object.Call(1), 2) << "the game's function comes back, not the replacement";
}

// A game thread may call through the table the moment an entry changes: the replacement must find
// the displaced function already in the originals map. One thread calls through one entry without
// pause while another swaps it; every entry of a long table is swapped once, each into a map of its own.
namespace concurrent {

constexpr std::size_t kEntries = 256;
constexpr auto kWideTable = [] {
  std::array<Operation, kEntries> table{};
  table.fill(First);
  return table;
}();

std::array<Hooks::SlotMap, kEntries> originals;
std::size_t callingEntry = 0;  // written and read only by the calling thread
std::atomic<int> missingOriginals{0};

int Replacement(GameObject* object) {
  const Hooks::SlotMap& recorded = originals[callingEntry];
  const auto original = recorded.find(static_cast<std::uint16_t>(callingEntry));
  if (original == recorded.end()) {
    missingOriginals.fetch_add(1);
    return 0;
  }
  return reinterpret_cast<Operation>(original->second)(object) + 40;
}

}  // namespace concurrent

TEST(VirtualTableSwap, ACallRightAfterTheExchangeOnAnotherThreadFindsTheOriginal) {
  using namespace concurrent;
  struct WideObject {
    const Operation* table = kWideTable.data();
    // Read as a game thread would read it while another thread may be writing it.
    int Call(std::size_t entry) {
      const Operation operation =
          std::atomic_ref<Operation>(const_cast<Operation&>(table[entry])).load(std::memory_order_acquire);
      return operation(reinterpret_cast<GameObject*>(this));
    }
  } object;
  std::atomic<int> target{-1};
  std::atomic<int> callerAt{-1};
  std::atomic<bool> stop{false};
  std::thread caller([&] {
    while (!stop.load()) {
      const int entry = target.load();
      if (entry < 0) continue;
      callingEntry = static_cast<std::size_t>(entry);
      object.Call(callingEntry);
      callerAt.store(entry);
    }
  });

  std::vector<std::unique_ptr<Hooks::VirtualTableSwap>> swaps;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    target.store(static_cast<int>(entry));
    while (callerAt.load() != static_cast<int>(entry)) {
    }
    swaps.push_back(std::make_unique<Hooks::VirtualTableSwap>(
        reinterpret_cast<std::uint64_t>(&object),
        Hooks::SlotMap{{static_cast<std::uint16_t>(entry), AddressOf(Replacement)}}, &originals[entry]));
    if (!swaps.back()->Hook()) {
      ADD_FAILURE() << "entry " << entry << " was not swapped";
      break;
    }
  }
  stop.store(true);
  caller.join();
  EXPECT_EQ(missingOriginals.load(), 0);
  callingEntry = kEntries - 1;
  EXPECT_EQ(object.Call(kEntries - 1), 41);
}

}  // namespace
