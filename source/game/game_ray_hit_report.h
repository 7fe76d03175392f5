#pragma once
// What the game's ray query tells a collector of one hit: the surface normal and how far along the
// ray the hit lies.

#include <cstddef>
#include <cstdint>

struct GameRayHitReport {
  float normal[4];  // the fourth is not a part of the normal
  float fraction;   // 0 at the ray's start, 1 at its end
  std::int32_t extraInfo;
  std::uint32_t shapeKey;
  std::uint32_t unknown1C;
};
static_assert(offsetof(GameRayHitReport, fraction) == 0x10);
static_assert(sizeof(GameRayHitReport) == 0x20);
