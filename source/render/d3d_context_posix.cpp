// Without Direct3D there is no swap chain to take: rendering stays off, as in a game whose renderer
// cannot be read.
#include "log.h"
#include "render/d3d_context.h"

namespace Render {

bool AcquireSwapChain() { return false; }

void Initialize() {
  if (!AcquireSwapChain()) LogError("%s", kAcquireFailureText);
}

}  // namespace Render
