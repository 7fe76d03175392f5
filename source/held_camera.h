#pragma once
// The camera controller's lifetime across the game's threads. Every call from the game that uses the
// controller holds it for the whole call; render shutdown takes it out of `Plugin::camera` and destroys
// it on its own thread once no call holds it any more. The controller's crosshair releases Direct3D
// objects through the immediate context when it goes, which only the thread that owns the renderer may
// do: a projectile thread letting go of the last copy would do it on the wrong thread.

#include <memory>

namespace Camera {
class TavruneCamera;
}

namespace Plugin {

// The controller as it was when the call began, or none, held until the call ends. Made once at the
// top of a call and used for all of it: two reads of `Plugin::camera` could find two different
// answers.
class HeldCamera {
 public:
  HeldCamera();
  ~HeldCamera();
  HeldCamera(const HeldCamera&) = delete;
  HeldCamera& operator=(const HeldCamera&) = delete;

  explicit operator bool() const { return controller != nullptr; }
  Camera::TavruneCamera* operator->() const { return controller.get(); }
  Camera::TavruneCamera& operator*() const { return *controller; }

 private:
  std::shared_ptr<Camera::TavruneCamera> controller;
};

// Takes the controller out of `Plugin::camera`, so that no later call finds it, waits until no call on
// another thread holds it, then lets go of it: it is destroyed here and now. A call on this thread
// that reached render shutdown from inside the game still holds it; it is destroyed when that call
// ends, still on this thread, and waiting for it here would never end.
void ReleaseCamera();

}  // namespace Plugin
