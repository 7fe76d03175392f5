#pragma once
// The detours that make arrows and bolts fly where the moved camera points: the game's camera-offset
// vector is zero in the camera modes the plugin places, and the player's own projectiles leave along
// the camera controller's aim instead of the game's.

#include <memory>

#include "game/game_player_camera.h"
#include "game/game_projectile.h"
#include "hooks/function_detour.h"

// The game's two functions; once their detours are in place, the trampolines that run the game's code.
extern GameCameraOffsetRoutine originalCameraOffset;
extern GameProjectileLaunchRoutine originalProjectileLaunch;
// Defined with the other process-wide objects, in their order (plugin.cpp).
extern std::unique_ptr<Hooks::FunctionDetour> cameraOffsetDetourHolder;
extern std::unique_ptr<Hooks::FunctionDetour> projectileLaunchDetourHolder;

// Places both detours; one that cannot be placed ends the process. True when it returns.
bool InstallAimDetours();

void CameraOffsetDetour(GamePlayerCamera* camera, GamePoint3* out, bool flag);
void ProjectileLaunchDetour(GameProjectile* projectile);
