#pragma once
// The plugin's own x86-64 function-detour engine. A transaction collects attaches and detaches;
// Commit rewrites the functions' entries and the callers' variables together, Abort drops them.
// There is one transaction at a time, for the whole process, driven from one thread; other threads
// may call the functions meanwhile: an attach's variable holds the trampoline before its entry
// jumps, and a detach's variable holds the function only once its entry is restored. A thread
// entering a function while its entry is written finds the old instructions or the whole new ones
// (entry_store.h, which also says what this leaves open).
//
// An attached function's entry jumps to the replacement: a rel32 jump to a relay next to the function
// that holds an absolute jump, or, when no memory is free within rel32 reach, an absolute jump written
// over the entry itself. The caller's variable then holds a trampoline: the displaced instructions,
// moved so that they still mean what they meant, followed by a jump to the rest of the function.

namespace Detours {

// Every call returns Ok or the one thing that failed. A failed attach or detach leaves the function
// and the variable as they were, and makes the transaction's Commit fail with the same status.
enum class Status : int {
  Ok = 0,
  NoTransaction,         // outside a transaction
  TransactionOpen,       // begin while a transaction is open
  NullTarget,            // no variable, or a variable holding null
  NullReplacement,
  AlreadyInTransaction,  // the function already has a change in this transaction
  TooShort,              // the function's code ends before the patch would, and no padding follows
  CannotDecode,          // an instruction the decoder does not know
  CannotRelocate,        // a displaced instruction that cannot run from the trampoline
  NoNearMemory,          // no memory within rel32 reach, and the function is too short for an absolute jump
  NoMemory,              // no executable memory for the trampoline
  NotDetoured,           // no detour of ours is held by this variable with this replacement
  EntryChanged,          // the entry no longer holds our jump (a later detour was placed over it)
  ThreadNotHeld,         // a thread other than the caller: the engine cannot suspend it
  ProtectFailed,         // the code's pages could not be made writable; nothing was changed
};

Status BeginTransaction();
// Takes part in the transaction a thread by handle. The calling thread (Platform::CurrentThread())
// is never suspended, since it is the one that writes; no other thread can be held.
Status EnlistThread(void* thread);
// `target` is the caller's variable holding the function's address; Commit sets it to the trampoline.
Status Attach(void** target, void* replacement);
// `target` is the variable that Attach set; Commit puts the function's address back into it and
// restores the function's entry.
Status Detach(void** target, void* replacement);
Status Commit();
Status Abort();

}  // namespace Detours
