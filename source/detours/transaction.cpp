// The transaction: attaches and detaches are prepared when they are asked for, written by Commit.
#include "detours/detours.h"

#include "detours/branch_encoding.h"
#include "detours/entry_store.h"
#include "detours/near_memory.h"
#include "detours/relocation.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Detours {

namespace {

// A slot with a relay holds the relay's absolute jump first, then the trampoline.
constexpr std::size_t kRelaySize = 16;
constexpr std::uint8_t kInt3 = 0xCC;

struct Detour {
  std::uint8_t* function = nullptr;
  void** variable = nullptr;
  void* replacement = nullptr;
  void* code = nullptr;  // the slot holding the trampoline and the relay
  std::uint8_t* trampoline = nullptr;
  std::size_t length = 0;  // bytes of the entry the patch replaces
  std::array<std::uint8_t, kMaxSavedBytes> original{};
  std::array<std::uint8_t, kMaxSavedBytes> patch{};
};

struct Transaction {
  bool open = false;
  Status failure = Status::Ok;  // the first failed call, which Commit reports
  std::vector<Detour> attaches;
  std::vector<Detour> detaches;
};

Transaction transaction;
std::vector<Detour> detours;  // committed and in place

Status Record(Status status) {
  if (status != Status::Ok && transaction.failure == Status::Ok) transaction.failure = status;
  return status;
}

bool InTransaction(const std::uint8_t* function) {
  const auto same = [function](const Detour& detour) { return detour.function == function; };
  return std::any_of(transaction.attaches.begin(), transaction.attaches.end(), same) ||
         std::any_of(transaction.detaches.begin(), transaction.detaches.end(), same);
}

// The pages are writable only for the stores, and no system call stands between them: a thread held
// by a jump to itself at the entry waits for stores alone.
bool WriteCode(std::uint8_t* address, const std::uint8_t* bytes, std::size_t length) {
  std::uint32_t previous = 0;
  if (!Platform::MakeWritable(address, length, &previous)) return false;
  StoreEntry(address, bytes, length);
  Platform::RestoreProtection(address, length, previous);
  Platform::FlushInstructionCache(address, length);
  return true;
}

Status Prepare(void** target, void* replacement, Detour& detour) {
  if (target == nullptr || *target == nullptr) return Status::NullTarget;
  if (replacement == nullptr) return Status::NullReplacement;
  auto* function = static_cast<std::uint8_t*>(*target);
  if (InTransaction(function)) return Status::AlreadyInTransaction;

  auto* code = static_cast<std::uint8_t*>(AllocateCodeNear(function));
  const bool relay = code != nullptr;
  if (!relay) code = static_cast<std::uint8_t*>(AllocateCodeAnywhere());
  if (code == nullptr) return Status::NoMemory;
  std::uint8_t* trampoline = relay ? code + kRelaySize : code;
  const auto entry = reinterpret_cast<std::uintptr_t>(function);
  const auto jumpTo = relay ? reinterpret_cast<std::uintptr_t>(code) : reinterpret_cast<std::uintptr_t>(replacement);
  const std::size_t patchLength = BranchSize(BranchKind::Jump, entry, jumpTo);

  TrampolineLayout layout;
  const std::size_t capacity = kCodeSlotSize - static_cast<std::size_t>(trampoline - code);
  const Status built = BuildTrampoline(function, patchLength, trampoline, capacity, layout);
  if (built != Status::Ok) {
    ReleaseCode(code);
    return built == Status::TooShort && patchLength > kRel32JumpSize ? Status::NoNearMemory : built;
  }
  if (relay) WriteAbsoluteJump(code, reinterpret_cast<std::uintptr_t>(replacement));
  Platform::FlushInstructionCache(code, kCodeSlotSize);

  detour.function = function;
  detour.variable = target;
  detour.replacement = replacement;
  detour.code = code;
  detour.trampoline = trampoline;
  detour.length = layout.savedLength;
  std::memcpy(detour.original.data(), function, detour.length);
  // What the patch cuts of its last instruction is never run again; int3 makes a stray jump there loud.
  detour.patch.fill(kInt3);
  WriteBranch(detour.patch.data(), entry, BranchKind::Jump, 0, jumpTo);
  return Status::Ok;
}

// Game threads read the variable while Commit writes it: one untorn store that they see whole.
void SetVariable(void** variable, void* value) {
  std::atomic_ref<void*>(*variable).store(value, std::memory_order_release);
}

void Drop() {
  for (const Detour& detour : transaction.attaches) ReleaseCode(detour.code);
  transaction = Transaction{};
}

}  // namespace

Status BeginTransaction() {
  if (transaction.open) return Status::TransactionOpen;
  transaction.open = true;
  return Status::Ok;
}

Status EnlistThread(void* thread) {
  if (!transaction.open) return Status::NoTransaction;
  return Record(thread == Platform::CurrentThread() ? Status::Ok : Status::ThreadNotHeld);
}

Status Attach(void** target, void* replacement) {
  if (!transaction.open) return Status::NoTransaction;
  Detour detour;
  const Status status = Prepare(target, replacement, detour);
  if (status == Status::Ok) transaction.attaches.push_back(detour);
  return Record(status);
}

Status Detach(void** target, void* replacement) {
  if (!transaction.open) return Status::NoTransaction;
  if (target == nullptr || *target == nullptr) return Record(Status::NullTarget);
  const auto held = std::find_if(detours.begin(), detours.end(), [&](const Detour& detour) {
    return detour.trampoline == *target && detour.replacement == replacement;
  });
  if (held == detours.end()) return Record(Status::NotDetoured);
  if (InTransaction(held->function)) return Record(Status::AlreadyInTransaction);
  // A detour placed over ours took our jump into its trampoline; restoring would strand it.
  if (std::memcmp(held->function, held->patch.data(), held->length) != 0) return Record(Status::EntryChanged);
  Detour detour = *held;
  detour.variable = target;
  transaction.detaches.push_back(detour);
  return Status::Ok;
}

Status Commit() {
  if (!transaction.open) return Status::NoTransaction;
  if (transaction.failure != Status::Ok) {
    const Status failure = transaction.failure;
    Drop();
    return failure;
  }
  // A thread may call an attached function the moment its entry is written, and the replacement calls
  // the original through the variable: the variable holds the trampoline before the entry jumps, or
  // that call would enter the replacement again. The fence keeps the entries' stores from being moved
  // before the variables'.
  for (const Detour& detour : transaction.attaches) SetVariable(detour.variable, detour.trampoline);
  std::atomic_thread_fence(std::memory_order_seq_cst);

  struct Write {
    const Detour* detour;
    const std::uint8_t* bytes;
    const std::uint8_t* undo;
  };
  std::vector<Write> writes;
  for (const Detour& detour : transaction.attaches)
    writes.push_back({&detour, detour.patch.data(), detour.original.data()});
  for (const Detour& detour : transaction.detaches)
    writes.push_back({&detour, detour.original.data(), detour.patch.data()});
  for (std::size_t done = 0; done < writes.size(); ++done) {
    if (WriteCode(writes[done].detour->function, writes[done].bytes, writes[done].detour->length)) continue;
    for (std::size_t undone = 0; undone < done; ++undone)
      WriteCode(writes[undone].detour->function, writes[undone].undo, writes[undone].detour->length);
    // The entries no longer jump: the variables can go back, and a failed commit has changed nothing.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (const Detour& detour : transaction.attaches) SetVariable(detour.variable, detour.function);
    Drop();
    return Status::ProtectFailed;
  }
  for (const Detour& detour : transaction.attaches) detours.push_back(detour);

  // For the same reason a detach's variable goes back to the function only once its entry no longer
  // jumps. A thread already inside the replacement may still be about to run the trampoline released
  // here: the engine cannot hold other threads to know when none is.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  for (const Detour& detour : transaction.detaches) {
    SetVariable(detour.variable, detour.function);
    detours.erase(std::find_if(detours.begin(), detours.end(),
                               [&](const Detour& held) { return held.trampoline == detour.trampoline; }));
    ReleaseCode(detour.code);
  }
  transaction = Transaction{};
  return Status::Ok;
}

Status Abort() {
  if (!transaction.open) return Status::NoTransaction;
  Drop();
  return Status::Ok;
}

}  // namespace Detours
