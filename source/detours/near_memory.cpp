#include "detours/near_memory.h"

#include "platform/platform.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Detours {

namespace {

// A block serves a target again when every byte of it lies as near as the platform's near memory does.
constexpr auto kReach = static_cast<std::int64_t>(Platform::kNearReach);

struct Block {
  std::uint8_t* base;
  std::size_t size;
  void* freeSlots;  // each free slot holds the address of the next
  std::size_t used;
};

// Only ReleaseCode unmaps a block: at unload the list goes, the memory stays, and the trampolines of
// detours left in place stay valid.
std::vector<Block> blocks;

bool Reaches(const Block& block, const void* target) {
  const auto origin = reinterpret_cast<std::intptr_t>(target);
  const auto first = reinterpret_cast<std::intptr_t>(block.base) - origin;
  const auto last = first + static_cast<std::intptr_t>(block.size);
  return first >= -kReach && first <= kReach && last >= -kReach && last <= kReach;
}

void* Take(Block& block) {
  void* slot = block.freeSlots;
  std::memcpy(&block.freeSlots, slot, sizeof block.freeSlots);
  ++block.used;
  return slot;
}

void Put(Block& block, void* slot) {
  std::memcpy(slot, &block.freeSlots, sizeof block.freeSlots);
  block.freeSlots = slot;
  --block.used;
}

void* TakeFromNewBlock(void* memory, std::size_t size) {
  if (memory == nullptr) return nullptr;
  Block block{static_cast<std::uint8_t*>(memory), size, nullptr, size / kCodeSlotSize};
  for (std::size_t offset = size; offset >= kCodeSlotSize; offset -= kCodeSlotSize)
    Put(block, block.base + offset - kCodeSlotSize);  // the lowest slot comes out first
  blocks.push_back(block);
  return Take(blocks.back());
}

}  // namespace

void* AllocateCodeNear(const void* target) {
  for (Block& block : blocks)
    if (block.freeSlots != nullptr && Reaches(block, target)) return Take(block);
  const std::size_t size = Platform::AllocationGranularity();
  return TakeFromNewBlock(Platform::AllocateNear(target, size), size);
}

void* AllocateCodeAnywhere() {
  for (Block& block : blocks)
    if (block.freeSlots != nullptr) return Take(block);
  const std::size_t size = Platform::AllocationGranularity();
  return TakeFromNewBlock(Platform::AllocateExecutable(size), size);
}

void ReleaseCode(void* slot) {
  const auto* address = static_cast<std::uint8_t*>(slot);
  for (auto block = blocks.begin(); block != blocks.end(); ++block) {
    if (address < block->base || address >= block->base + block->size) continue;
    Put(*block, slot);
    if (block->used == 0) {
      Platform::Free(block->base, block->size);
      blocks.erase(block);
    }
    return;
  }
}

}  // namespace Detours
