#include "camera/tavrune_camera.h"

namespace Camera {

TavruneCamera::TavruneCamera() : config(Config::GetCurrentConfig()) {}

bool TavruneCamera::PreGameUpdate(GamePlayer*, GamePlayerCamera*, GameCameraStateHolder*) { return false; }

void TavruneCamera::UpdateCamera(GamePlayer*, GamePlayerCamera*, GameCameraStateHolder*) {}

}  // namespace Camera
