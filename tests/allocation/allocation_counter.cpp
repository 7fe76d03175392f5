/*
 * Replaces the global new and delete with malloc and free that keep count of live bytes, their
 * peak and the number of allocations. Allocate adds a block's size as the heap reports it and
 * Release takes off the same measure, so the two cancel out even in deletes that are given no
 * size.
 */
#include "allocation/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation {

namespace {

#if defined(_WIN32)
std::size_t BlockSize(void* block) { return _msize(block); }
#else
std::size_t BlockSize(void* block) { return malloc_usable_size(block); }
#endif

// Constant-initialized, so the counters are ready for allocations made by constructors that run
// before main.
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> peak{0};
std::atomic<std::int64_t> allocations{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like a failure, while new must give a real pointer
  // for size 0.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  allocations.fetch_add(1);
  const auto bytes = static_cast<std::int64_t>(BlockSize(block));
  const std::int64_t now = live.fetch_add(bytes) + bytes;
  std::int64_t highest = peak.load();
  // A failed exchange reloads `highest`. With `now` 124 and `highest` 100, another thread storing
  // 130 makes the exchange fail, and the loop ends with the larger peak kept.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  // The size has to be read before the block is freed.
  live.fetch_sub(static_cast<std::int64_t>(BlockSize(block)));
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

std::int64_t LiveBytes() { return live.load(); }
std::int64_t PeakBytes() { return peak.load(); }
std::int64_t Allocations() { return allocations.load(); }
void ResetPeak() { peak.store(live.load()); }

}  // namespace allocation

// Every ordinary form is replaced, so no block is allocated by one allocator and freed by another
// (the sanitizer runtime replaces them all as well).
void* operator new(std::size_t size) { return allocation::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocation::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocation::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocation::Allocate(size); }
void operator delete(void* block) noexcept { allocation::Release(block); }
void operator delete[](void* block) noexcept { allocation::Release(block); }
void operator delete(void* block, std::size_t) noexcept { allocation::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { allocation::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { allocation::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { allocation::Release(block); }
