#include "hooks/function_detour.h"

#include "detours/detours.h"
#include "platform/platform.h"

namespace Hooks {

FunctionDetour::FunctionDetour(void** target, void* replacement) : target(target), replacement(replacement) {}

bool FunctionDetour::Attach() {
  Detours::BeginTransaction();
  Detours::EnlistThread(Platform::CurrentThread());
  const bool ok = Detours::Attach(target, replacement) == Detours::Status::Ok;
  if (ok) {
    // The commit can still fail to write the entry: a detour that is not in place is not reported as one.
    attached = Detours::Commit() == Detours::Status::Ok;
  } else {
    Detours::Abort();
    attached = false;
  }
  return attached;
}

void FunctionDetour::Detach() {
  if (!attached) return;
  Detours::BeginTransaction();
  Detours::EnlistThread(Platform::CurrentThread());
  Detours::Detach(target, replacement);
  attached = Detours::Commit() != Detours::Status::Ok;
}

}  // namespace Hooks
