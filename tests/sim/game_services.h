#pragma once
// Game services the plugin calls: the two look-ups of references by handle (which hand them out
// counted) and the game's heap, whose blocks come uncleared, as the game's do.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace sim {

inline constexpr std::uint64_t kLookupReferenceByHandleId = 12203;
inline constexpr std::uint64_t kLookupHeldReferenceId = 12204;
inline constexpr std::uint64_t kHeapId = 514110;
inline constexpr std::uint64_t kHeapAllocateId = 66859;
inline constexpr std::uint64_t kHeapFreeId = 66861;

class GameServices {
 public:
  static constexpr std::size_t kReferenceRefCount = 0x28;

  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // Handle -> game reference (an object laid out as a game reference, with its count at +0x28).
  std::map<std::uint32_t, void*> references;

  static void* LookupFunction();
  // The look-up into a slot the caller keeps: the slot's earlier reference is given back, the handle's
  // put in, counted; handle 0 names nothing.
  static void* HeldLookupFunction();
  // What the first look-up does before it answers: a test may make it wait there.
  std::function<void()> beforeLookupAnswers;
  // How often the look-up into a slot was asked, and the handles of its last two calls, the older
  // first (recorded without allocating, so a benchmark can count).
  std::size_t HeldLookupCount() const { return heldLookupCount; }
  const std::array<std::uint32_t, 2>& LastHeldLookups() const { return lastHeldLookups; }
  static void* HeapObject();
  static void* AllocateFunction();
  static void* FreeFunction();

  struct HeapCall {
    const void* heap;
    std::size_t size;       // 0 for a release
    std::size_t alignment;
    bool aligned;
    void* block;
  };
  const std::vector<HeapCall>& HeapCalls() const { return heapCalls; }
  // Allocations, counted from 0 in the order asked, that the heap answers with null as when it is
  // exhausted.
  std::set<std::size_t> refusedAllocations;

 private:
  friend struct GameServicesRecorder;
  std::vector<HeapCall> heapCalls;
  std::size_t allocationCount = 0;
  std::size_t heldLookupCount = 0;
  std::array<std::uint32_t, 2> lastHeldLookups{};
};

}  // namespace sim
