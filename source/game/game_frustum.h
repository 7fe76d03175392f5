#pragma once
// The game camera's frustum record, copied whole by the plugin (28 bytes).

#include <cstddef>
#include <cstdint>

struct GameFrustum {
  float left;
  float right;
  float top;
  float bottom;
  float nearPlane;
  float farPlane;
  std::uint32_t orthographic;  // a flag; copied along, never read by the plugin
};
static_assert(sizeof(GameFrustum) == 28);
static_assert(offsetof(GameFrustum, nearPlane) == 16);
static_assert(offsetof(GameFrustum, farPlane) == 20);
