#include "render/d3d_context.h"

namespace Render {

void Initialize() {}
bool HasContext() { return false; }
void Shutdown() {}

}  // namespace Render
