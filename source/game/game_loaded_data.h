#pragma once
// What the game keeps of a reference while its 3D is loaded: the root of its scene graph.

#include <cstddef>
#include <cstdint>

struct GameSceneObject;

struct GameLoadedData {
  std::uint8_t unknown00[0x68];
  GameSceneObject* root;  // null possible
};
static_assert(offsetof(GameLoadedData, root) == 0x68);
