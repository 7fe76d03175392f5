// Interned-string handles made through the game's constructor: the game's own copy of each text, one
// pointer per text, from any number of game threads at once.
#include "kit/string_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sim/game_strings.h"

namespace {

TEST(StringCacheRef, HoldsTheGamesOwnCopyOfEachText) {
  // The list includes the empty text, bytes that are not valid UTF-8 and a long text, which must
  // all come back unchanged.
  for (const char* text : {"NPC Head [Head]", "Dialogue Menu", "", "x", "Bad\xFF\xC3Name",
                           "a name far longer than any node name the game has, and then some more text"}) {
    const StringCache::Ref handle(text);
    EXPECT_EQ(handle.Data(), sim::GameStrings::Intern(text)) << '"' << text << '"';
    EXPECT_STREQ(handle.Data(), text);
    // A second, temporary handle is made while the first is still alive, and must share its
    // pointer.
    EXPECT_EQ(StringCache::Ref(text).Data(), handle.Data()) << "equal texts are one pointer";
  }
  EXPECT_NE(StringCache::Ref("Fader Menu").Data(), StringCache::Ref("Mist Menu").Data());
}

// The two cases differ: a handle made from null must hold the very pointer of the game's empty
// text, while a default handle is only required to read as "".
TEST(StringCacheRef, NoTextAndNoHandleReadAsTheEmptyText) {
  EXPECT_EQ(StringCache::Ref(nullptr).Data(), sim::GameStrings::Intern("")) << "made as the game's empty text";
  EXPECT_STREQ(StringCache::Ref().Data(), "");
}

// Texts no other test interns, so that every thread's first handle of a text changes the table.
std::vector<std::string> FreshTexts(std::size_t count) {
  // The counter gives each call its own prefix, so the first call yields "thread-test-0-0",
  // "thread-test-0-1" and so on, and a repeated run of the test in one process gets new texts
  // again.
  static std::atomic<int> round{0};
  const std::string prefix = "thread-test-" + std::to_string(round++) + "-";
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

TEST(StringCacheRef, ThreadsInterningTheSameTextsAtOnceGetOnePointerPerText) {
  constexpr std::size_t kThreads = 8;
  const std::vector<std::string> texts = FreshTexts(2000);
  // All rows have their full size before a thread starts, and each thread writes only its own row,
  // so the results need no lock.
  std::vector<std::vector<const char*>> seen(kThreads, std::vector<const char*>(texts.size()));
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::vector<std::size_t> order(texts.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      // Seeding with the thread's index gives the threads different orders that do not vary
      // between runs, so first-time inserts and lookups of the same text overlap in many ways.
      std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(t)));
      while (!go) std::this_thread::yield();
      for (const std::size_t i : order) seen[t][i] = StringCache::Ref(texts[i].c_str()).Data();
    });
  // The threads spin until this is set, so that they start interning together and not one by one
  // as they are created.
  go = true;
  for (std::thread& thread : threads) thread.join();

  // Read only after the joins. Comparing each thread's pointer with the game's own also proves the
  // threads agree with each other.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const char* interned = sim::GameStrings::Intern(texts[i]);
    ASSERT_STREQ(interned, texts[i].c_str());
    for (std::size_t t = 0; t < kThreads; ++t) ASSERT_EQ(seen[t][i], interned) << "thread " << t << ", " << texts[i];
  }
}

}  // namespace
