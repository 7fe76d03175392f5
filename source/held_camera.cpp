#include "held_camera.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "plugin.h"

namespace Plugin {

namespace {

// The holds of this thread that found the controller: a release on this thread leaves them to end
// after it.
thread_local std::uint32_t heldOnThisThread = 0;
// Up while a release waits; only then does a hold that ends wake it.
std::atomic<bool> releasing{false};
std::mutex releaseLock;
std::condition_variable holdEnded;

}  // namespace

HeldCamera::HeldCamera() : controller(std::atomic_load(&camera)) {
  if (controller) ++heldOnThisThread;
}

// The two fences, this one and the release's, make sure that of the hold letting go and the release
// raising its flag, at least one sees the other: either the release finds the count already down, or
// the hold finds the flag up and wakes it.
HeldCamera::~HeldCamera() {
  if (!controller) return;
  --heldOnThisThread;
  controller.reset();
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!releasing.load(std::memory_order_relaxed)) return;
  // Taken and given back: a release is then either still to test the count, or already waiting.
  { const std::lock_guard lock(releaseLock); }
  holdEnded.notify_all();
}

// Once the controller is out of `camera` no hold can copy it again: its count only falls, and the
// count this thread waits for is final when it is reached. Letting go of the last copy afterwards
// orders the destruction after every other hold's last use.
void ReleaseCamera() {
  std::shared_ptr<Camera::TavruneCamera> retired =
      std::atomic_exchange(&camera, std::shared_ptr<Camera::TavruneCamera>());
  if (!retired) return;
  releasing.store(true, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  {
    std::unique_lock lock(releaseLock);
    holdEnded.wait(lock, [&retired] { return retired.use_count() == 1 + static_cast<long>(heldOnThisThread); });
  }
  releasing.store(false);
  retired.reset();
}

}  // namespace Plugin
