#pragma once
// Redirects entries of a game object's virtual table and hands back the entries it replaced. The
// table is shared by every object of the class, so one swap reaches them all; undoing it writes the
// saved entries back, and a swap still in place is undone when its holder goes.

#include <cstdint>
#include <map>

namespace Hooks {

// Virtual-table slot index -> function address.
using SlotMap = std::map<std::uint16_t, std::uint64_t>;

class VirtualTableSwap {
 public:
  // `originals` receives, under each redirected slot, the function that was there.
  VirtualTableSwap(std::uint64_t objectAddress, const SlotMap& redirect, SlotMap* originals);
  ~VirtualTableSwap();
  VirtualTableSwap(const VirtualTableSwap&) = delete;
  VirtualTableSwap& operator=(const VirtualTableSwap&) = delete;

  // True when every redirected slot was written and its displaced entry stored; false for a null
  // object and for a swap already in place.
  bool Hook();
  // Writes the displaced entries back.
  bool Unhook();

 private:
  bool WriteBackDisplaced();

  std::uint64_t objectAddress;
  // The table as it was found when hooking: the object itself may be gone when the swap is undone.
  std::uint64_t* table = nullptr;
  SlotMap redirect;
  SlotMap* originals;
  SlotMap displaced;
  bool hooked = false;
};

}  // namespace Hooks
