#include "raycast/raycast.h"

namespace Raycast {

RayResult CastRay(const glm::vec4&, const glm::vec4&, float) { return RayResult{}; }
RayResult PickRay(const glm::vec4&, const glm::vec4&) { return RayResult{}; }

}  // namespace Raycast
