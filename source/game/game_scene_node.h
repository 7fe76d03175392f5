#pragma once
// A scene object that has children: the nodes of the game's scene graph that group others.

#include <cstddef>
#include <cstdint>

#include "game/game_scene_object.h"

struct GameSceneNode {
  GameSceneObject object;
  std::uint8_t unknown100[0x118 - sizeof(GameSceneObject)];
  GameSceneObject** children;  // null entries possible
  std::uint8_t unknown120[0x124 - 0x120];
  std::uint16_t childCount;

  // Null when the node has no children or its first entry is empty.
  GameSceneObject* FirstChild() const { return childCount > 0 && children != nullptr ? children[0] : nullptr; }
};
static_assert(offsetof(GameSceneNode, children) == 0x118);
static_assert(offsetof(GameSceneNode, childCount) == 0x124);
