#include "hooks/virtual_table_swap.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
