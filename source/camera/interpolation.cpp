#include <algorithm>
#include <cmath>

#include "camera/easing.h"
#include "camera/tavrune_camera.h"
#include "frame_timer.h"

namespace Camera {

namespace {

constexpr double kTiny = 1e-12;

// The follow rate for a distance: the minimum rate up to m - 1, rising linearly to the maximum at
// 2m - 1. With m = 0 the quotient is +infinity, so the maximum.
double RateForDistance(double value, double smoothingDistance, double minRate, double maxRate) {
  const double t = std::clamp(std::max(1.0 - (smoothingDistance - value), kTiny) / smoothingDistance, 0.0, 1.0);
  return Remap(t, 0.0, 1.0, minRate, maxRate);
}

// The share of the way to move in one frame so that a rate meant per frame holds whatever the frame
// time: the same value for rates in [0, 1), 1 for a rate of 1. A rate above 1 (the settings file and
// the menu allow one) would take the logarithm of a negative number, a NaN every frame: the rate is
// held to [0, 1] first.
double FrameIndependentAlpha(double rate) {
  rate = std::clamp(rate, 0.0, 1.0);
  const double dt = std::max(FrameTimer::FrameDelta(), kTiny);
  const double lambda = -(1.0 / dt) * std::log2(1.0 - rate);
  return std::clamp(1.0 - std::exp2(-lambda * dt), 0.0, 1.0);
}

}  // namespace

double TavruneCamera::GetInterpolationAlpha(float value, int kind) const {
  double rate = 0.0;
  Config::ScalarMethods method = Config::ScalarMethods::linear;
  switch (kind) {
    case 1:
      rate = RateForDistance(value, config->separateZMaxSmoothingDistance, config->separateZMinFollowRate,
                             config->separateZMaxFollowRate);
      method = config->separateZScalar;
      break;
    case 2:
      rate = value;
      method = config->separateLocalScalar;
      break;
    default:
      rate = RateForDistance(value, config->zoomMaxSmoothingDistance, config->minCameraFollowRate,
                             config->maxCameraFollowRate);
      method = config->currentScalar;
      break;
  }
  const double alpha = config->disableDeltaTime ? rate : FrameIndependentAlpha(rate);
  return RunScalar(method, alpha);
}

}  // namespace Camera
