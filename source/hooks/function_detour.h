#pragma once
// A game function redirected at its entry, each in a transaction of its own. The caller's variable
// that named the game function holds, once attached, the trampoline that runs the displaced code.

namespace Hooks {

class FunctionDetour {
 public:
  FunctionDetour(void** target, void* replacement);
  bool Attach();
  void Detach();

 private:
  void** target;
  void* replacement;
  bool attached = false;
};

}  // namespace Hooks
