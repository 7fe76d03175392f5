#pragma once
// The Direct3D context shared with the game and the Present hook.

namespace Render {

void Initialize();
bool HasContext();
void Shutdown();

}  // namespace Render
