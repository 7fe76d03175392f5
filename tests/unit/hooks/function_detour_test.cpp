// Hooks::FunctionDetour on functions the compiler built, as the plugin detours the game's.
#include "hooks/function_detour.h"

#include "detours/detours.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Long enough to patch, and no compiler folds them into their callers: they are called through
// pointers the compiler cannot see through.
[[gnu::noinline]] int Mix(int count) {
  // Unsigned, so the multiplication wraps instead of overflowing. A count of 0 gives 17, and a
  // count of 1 gives 17 * 31 + 0 = 527.
  std::uint32_t total = 17;
  for (int i = 0; i < count; ++i) total = (total * 31u + static_cast<std::uint32_t>(i)) ^ (total >> 7);
  return static_cast<int>(total & 0x7FFFFFFF);
}

[[gnu::noinline]] int Scramble(int count) {
  std::uint32_t total = 0x9E3779B9u;
  // The product i * i is still signed and overflows once i passes 46340; the tests here stop at a
  // count of 500.
  for (int i = 0; i < count; ++i) total ^= (total << 5) + (total >> 2) + static_cast<std::uint32_t>(i * i);
  return static_cast<int>(total >> 1);
}

// The pointers themselves are volatile, so a call reloads the address and enters the function at
// its start, where a detour takes effect.
int (*volatile callMix)(int) = &Mix;
int (*volatile callScramble)(int) = &Scramble;

// The users' variables, named as the plugin names them: they hold the function, then the trampoline.
int (*originalMix)(int) = nullptr;
int (*originalScramble)(int) = nullptr;
// Calls through the variable and not Mix itself: with the detour attached, Mix leads back here and
// the call would never end.
int MixReplacement(int count) { return originalMix(count) + 1; }
int ScrambleReplacement(int count) { return originalScramble(count) - 1; }

// Takes the pointer by reference, so the address handed on is that of the global, which attaching
// rewrites, and not that of a copy.
void** VariableOf(int (*&variable)(int)) { return reinterpret_cast<void**>(&variable); }

Hooks::FunctionDetour MixDetour() {
  return Hooks::FunctionDetour(VariableOf(originalMix), reinterpret_cast<void*>(&MixReplacement));
}
Hooks::FunctionDetour ScrambleDetour() {
  return Hooks::FunctionDetour(VariableOf(originalScramble), reinterpret_cast<void*>(&ScrambleReplacement));
}

class FunctionDetourTest : public testing::Test {
 protected:
  // Attaching takes its target from these variables, so they must hold the plain functions again
  // before a test starts.
  void SetUp() override {
    originalMix = &Mix;
    originalScramble = &Scramble;
  }
};

TEST_F(FunctionDetourTest, TheReplacementRunsAndCallsTheOriginalThroughTheVariable) {
  const int plain = callMix(1000);
  const int fewRounds = callMix(3);
  Hooks::FunctionDetour detour = MixDetour();
  ASSERT_TRUE(detour.Attach());
  EXPECT_NE(originalMix, &Mix) << "the variable holds the trampoline";
  EXPECT_EQ(callMix(1000), plain + 1);
  EXPECT_EQ(originalMix(1000), plain);
  EXPECT_EQ(callMix(3), fewRounds + 1) << "every argument reaches the original";

  detour.Detach();
  EXPECT_EQ(originalMix, &Mix);
  EXPECT_EQ(callMix(1000), plain);
  detour.Detach();  // no longer attached: nothing happens
  EXPECT_EQ(callMix(1000), plain);
}

TEST_F(FunctionDetourTest, ATargetVariableHoldingNullFails) {
  void* missing = nullptr;
  Hooks::FunctionDetour detour(&missing, reinterpret_cast<void*>(&MixReplacement));
  EXPECT_FALSE(detour.Attach());
  EXPECT_EQ(missing, nullptr);
  detour.Detach();  // never attached: nothing to remove

  Hooks::FunctionDetour withoutVariable(nullptr, reinterpret_cast<void*>(&MixReplacement));
  EXPECT_FALSE(withoutVariable.Attach());
  // Beginning a transaction here is itself the check; the Abort below closes it so that later
  // tests can begin their own.
  EXPECT_EQ(Detours::BeginTransaction(), Detours::Status::Ok) << "the failed attach left no transaction open";
  Detours::Abort();
}

TEST_F(FunctionDetourTest, TwoWrappersOnTwoTargetsAreIndependent) {
  const int mix = callMix(500);
  const int scramble = callScramble(500);
  Hooks::FunctionDetour mixDetour = MixDetour();
  Hooks::FunctionDetour scrambleDetour = ScrambleDetour();
  ASSERT_TRUE(mixDetour.Attach());
  ASSERT_TRUE(scrambleDetour.Attach());
  EXPECT_EQ(callMix(500), mix + 1);
  EXPECT_EQ(callScramble(500), scramble - 1);

  // Detached in the order of attaching, not the reverse, to show that removing the first leaves
  // the second working.
  mixDetour.Detach();
  EXPECT_EQ(callMix(500), mix);
  EXPECT_EQ(callScramble(500), scramble - 1);
  scrambleDetour.Detach();
  EXPECT_EQ(callScramble(500), scramble);
}

TEST_F(FunctionDetourTest, DestroyingTheWrapperLeavesTheDetourInPlace) {
  const int plain = callMix(77);
  {
    Hooks::FunctionDetour detour = MixDetour();
    ASSERT_TRUE(detour.Attach());
  }
  EXPECT_EQ(callMix(77), plain + 1);
  EXPECT_EQ(originalMix(77), plain) << "the trampoline outlives the wrapper";

  // With the wrapper gone, the detour is removed by hand, using the same variable and replacement.
  // Left in place, it would outlast this test: SetUp would point originalMix at the patched Mix,
  // and the replacement would call itself without end.
  ASSERT_EQ(Detours::BeginTransaction(), Detours::Status::Ok);
  ASSERT_EQ(Detours::Detach(VariableOf(originalMix), reinterpret_cast<void*>(&MixReplacement)), Detours::Status::Ok);
  ASSERT_EQ(Detours::Commit(), Detours::Status::Ok);
  EXPECT_EQ(callMix(77), plain);
}

}  // namespace
