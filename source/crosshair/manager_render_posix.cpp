// Without Direct3D the manager's Present side has no device objects: a manager made with a context
// stands in an empty record for them, takes each update's frame as the drawing side does and draws
// nothing.
#include "crosshair/manager.h"

namespace Crosshair {

struct Manager::RenderObjects {};

Manager::RenderObjects* Manager::CreateRenderObjects(const ::Render::_D3DContext&, const PerFrameData&) {
  return new RenderObjects;
}

void Manager::RenderObjectsDeleter::operator()(RenderObjects* objects) const { delete objects; }

void Manager::DrawFrame(RenderObjects&, ::Render::_D3DContext&, const glm::vec3&,
                        const std::optional<Config::CrosshairType>&) {}

}  // namespace Crosshair
