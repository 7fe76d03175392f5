#pragma once
// The game's projection of a world point into a screen rectangle, through a world-to-camera matrix,
// and the world-to-camera matrix the game computed last.

#include "game/game_matrix4.h"
#include "game/game_point3.h"
#include "offsets/lazy_address.h"

// The rectangle the projection maps into.
struct GameViewport {
  float left;
  float right;
  float top;
  float bottom;
};
static_assert(sizeof(GameViewport) == 16);

// How the routine treats its arguments, and what its result means, is the game's.
using GameWorldToScreenRoutine = bool (*)(const GameMatrix4* worldToCamera, const GameViewport* port,
                                          const GamePoint3* point, float* x, float* y, float* z,
                                          float tolerance);

// Fixed runtime-1.5.97 offsets, resolved through the offset table at first use.
inline constexpr Offsets::KitOffset kGameWorldToScreenOffset{0xC66580, 69270};
inline constexpr Offsets::KitOffset kGameWorldToCameraMatrixOffset{0x2F4C910, 519579};
inline const Offsets::LazyAddress<GameWorldToScreenRoutine> GameWorldToScreen{kGameWorldToScreenOffset};
inline const Offsets::LazyAddress<GameMatrix4*> GameWorldToCameraMatrix{kGameWorldToCameraMatrixOffset};
