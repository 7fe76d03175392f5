/*
 * Passes the point to the game's projection routine and gathers its three outputs into one vector.
 */
#include "math/world_to_screen.h"

#include "game/game_world_to_screen.h"

namespace Math {

glm::vec3 WorldToScreen(const glm::vec3& point) {
  const GameViewport port{-1.0f, 1.0f, 1.0f, -1.0f};
  const GamePoint3 gamePoint{point.x, point.y, point.z};
  // Any output the routine leaves unwritten reads as 0.
  glm::vec3 screen(0.0f);
  GameWorldToScreen.Get()(GameWorldToCameraMatrix.Get(), &port, &gamePoint, &screen.x, &screen.y, &screen.z,
                          1e-5f);
  return screen;
}

}  // namespace Math
