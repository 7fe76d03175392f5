#pragma once
// The camera controller.

namespace Camera {

class TavruneCamera {
 public:
  TavruneCamera() = default;
};

}  // namespace Camera
