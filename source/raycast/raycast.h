#pragma once
// What lies between two points in the game's physics world: a hull cast with a radius, done by the
// game's own routine (the camera's collision), and a ray pick through the world's query with the
// plugin's hit collector (the crosshair and the arrow arc). Points are in game units.
//
// Placeholder until the ray-cast work lands: both casts report no hit and call nothing in the game.

#include <cstddef>
#include <cstdint>

#include <glm/vec4.hpp>

struct GameReference;

namespace Raycast {

// Game units times this are physics units.
inline constexpr float hkpScale = 0.0142875f;

// The game's hull-cast routine writes into this record through a pointer to its start, so its bytes
// are fixed; the plugin reads only the named fields.
struct alignas(16) RayResult {
  std::uint8_t gameOutput00[16];
  glm::vec4 rayNormal;  // within the game's output area
  std::uint8_t gameOutput20[32];
  bool hit = false;
  GameReference* hitCharacter = nullptr;  // the hit actor, if any
  float rayLength;
  std::uint8_t unknown54[12];
  glm::vec4 hitPos;
  std::uint8_t unknown70[16];
};
static_assert(offsetof(RayResult, rayNormal) == 16);
static_assert(offsetof(RayResult, hit) == 64);
static_assert(offsetof(RayResult, hitCharacter) == 72);
static_assert(offsetof(RayResult, rayLength) == 80);
static_assert(offsetof(RayResult, hitPos) == 96);
static_assert(sizeof(RayResult) == 128);

RayResult CastRay(const glm::vec4& start, const glm::vec4& end, float traceRadius);
RayResult PickRay(const glm::vec4& start, const glm::vec4& end);

}  // namespace Raycast
