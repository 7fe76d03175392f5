#pragma once
// The root of the player camera's scene graph: a scene node whose children hold the game's camera
// object among others.

#include <cstddef>

#include "game/game_scene_node.h"

struct GameCameraRoot : GameSceneNode {};
static_assert(offsetof(GameCameraRoot, children) == 0x118);
static_assert(offsetof(GameCameraRoot, childCount) == 0x124);
