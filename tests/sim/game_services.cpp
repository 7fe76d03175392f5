/*
 * Answers handle look-ups from a map the test fills, and serves heap calls through malloc and free
 * while recording them. The routines are handed out as plain function addresses, so they carry no
 * object and reach their state through the one live GameServices. That object must therefore
 * outlive every call to them.
 */
#include "sim/game_services.h"

#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "sim/game_object.h"

namespace sim {

namespace {

GameServices* current = nullptr;
int heapObject;
// What a block holds before its owner writes it: never a plausible pointer, count or flag.
constexpr int kUncleared = 0xCD;

// The game's counts change atomically: the look-ups may run on another thread than the camera's.
void AddCount(void* reference, std::uint32_t change) {
  std::atomic_ref<std::uint32_t>(FieldAt<std::uint32_t>(reference, GameServices::kReferenceRefCount)) += change;
}

// Handle 0 finds nothing, even when the map has an entry for it.
void* Find(std::uint32_t handle) {
  const auto found = current->references.find(handle);
  return handle != 0 && found != current->references.end() ? found->second : nullptr;
}

}  // namespace

struct GameServicesRecorder {
  static bool Lookup(const std::uint32_t* handle, void** reference) {
    // The hook runs before the map is read, so a change it makes to the references shows in this
    // answer.
    if (current->beforeLookupAnswers) current->beforeLookupAnswers();
    *reference = Find(*handle);
    if (*reference == nullptr) return false;
    AddCount(*reference, 1);
    return true;
  }

  static void HeldLookup(const std::uint32_t* handle, void** slot) {
    ++current->heldLookupCount;
    // Shifts the newer handle down: after look-ups of 5, 7 and 9 the array holds 7, 9.
    current->lastHeldLookups = {current->lastHeldLookups[1], *handle};
    void* const previous = *slot;
    *slot = Find(*handle);
    // The new reference is counted before the old one is given back. Looking up the reference
    // already in the slot thus takes its count from 1 to 2 and back to 1, never through 0.
    if (*slot != nullptr) AddCount(*slot, 1);
    // Unsigned addition wraps, so adding the converted -1 lowers the count by one.
    if (previous != nullptr) AddCount(previous, static_cast<std::uint32_t>(-1));
  }

  static void* Allocate(void* heap, std::size_t size, std::size_t alignment, bool aligned) {
    // A refused allocation uses up its number too: with 1 refused, the second request gets null
    // and the third is number 2.
    const std::size_t number = current->allocationCount++;
    void* block = current->refusedAllocations.contains(number) ? nullptr : std::malloc(size);
    if (block != nullptr) std::memset(block, kUncleared, size);
    current->heapCalls.push_back({heap, size, alignment, aligned, block});
    return block;
  }

  static void Free(void* heap, void* block, bool aligned) {
    current->heapCalls.push_back({heap, 0, 0, aligned, block});
    std::free(block);
  }
};

GameServices::GameServices() {
  assert(current == nullptr && "one set of game services at a time");
  current = this;
}

GameServices::~GameServices() { current = nullptr; }

void* GameServices::LookupFunction() { return reinterpret_cast<void*>(&GameServicesRecorder::Lookup); }
void* GameServices::HeldLookupFunction() { return reinterpret_cast<void*>(&GameServicesRecorder::HeldLookup); }
void* GameServices::HeapObject() { return &heapObject; }
void* GameServices::AllocateFunction() { return reinterpret_cast<void*>(&GameServicesRecorder::Allocate); }
void* GameServices::FreeFunction() { return reinterpret_cast<void*>(&GameServicesRecorder::Free); }

}  // namespace sim
