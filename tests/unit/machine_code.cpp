/*
 * Supplies the detour tests with places to put hand-written functions, a writer for their bytes,
 * and one-step attach and detach calls. NearCode allocates a block near the test program and lets
 * Areas cut it into fixed pieces; an Assembler then fills a piece through a cursor that moves past
 * whatever it writes. The writer checks no bounds, so a test must keep within its piece.
 */
#include "unit/machine_code.h"

#include "platform/platform.h"

#include <cstring>
#include <stdexcept>

namespace TestCode {

Area Areas::Next() {
  if (used + kAreaSize > size) throw std::length_error("no room left for another test function");
  std::uint8_t* base = memory + used;
  used += kAreaSize;
  std::memset(base, 0xCC, kAreaSize);
  // Splits the 256 bytes into 128 for the function, 64 for the helper and 64 from the cell on.
  // Running off the end of the written code hits an int3.
  return Area{base, base + 128, base + 192};
}

namespace {

// Never called; its address only marks where the test program is loaded.
int Anchor() { return 0; }

}  // namespace

// Relies on the members being declared in the order memory, size, areas. A failed allocation gives
// size 0, so the first Next() throws instead of handing out null.
NearCode::NearCode()
    : memory(static_cast<std::uint8_t*>(
          Platform::AllocateNear(reinterpret_cast<void*>(&Anchor), Platform::AllocationGranularity()))),
      size(memory != nullptr ? Platform::AllocationGranularity() : 0),
      areas(memory, size) {}

NearCode::~NearCode() {
  if (memory != nullptr) Platform::Free(memory, size);
}

Assembler& Assembler::Bytes(std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) *cursor++ = byte;
  return *this;
}

Assembler& Assembler::Rel32(const void* destination, std::size_t trailing) {
  // With the cursor at 0x1001 and no trailing bytes, the next instruction is at 0x1005, so a
  // destination of 0x1080 gives 0x7B; four trailing bytes make it 0x77.
  const auto next = reinterpret_cast<std::intptr_t>(cursor) + 4 + static_cast<std::intptr_t>(trailing);
  const auto displacement = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(destination) - next);
  std::memcpy(cursor, &displacement, sizeof displacement);
  cursor += sizeof displacement;
  return *this;
}

Assembler& Assembler::Imm32(std::uint32_t value) {
  std::memcpy(cursor, &value, sizeof value);
  cursor += sizeof value;
  return *this;
}

int Call(const void* function) { return reinterpret_cast<int (*)()>(const_cast<void*>(function))(); }

Detours::Status AttachAlone(void** target, void* replacement) {
  Detours::BeginTransaction();
  Detours::EnlistThread(Platform::CurrentThread());
  const Detours::Status status = Detours::Attach(target, replacement);
  if (status != Detours::Status::Ok) {
    // Without this the transaction would stay open after a failed attach and get in the way of the
    // next one.
    Detours::Abort();
    return status;
  }
  return Detours::Commit();
}

Detours::Status DetachAlone(void** target, void* replacement) {
  Detours::BeginTransaction();
  Detours::EnlistThread(Platform::CurrentThread());
  Detours::Detach(target, replacement);
  return Detours::Commit();
}

}  // namespace TestCode
