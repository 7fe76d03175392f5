#include "render/d3d_context.h"

#include <utility>
#include <vector>

namespace Render {

namespace {

std::vector<DrawCallback> drawCallbacks;

}  // namespace

void Initialize() {}
bool HasContext() { return false; }
void Shutdown() {}
void OnPresent(DrawCallback callback) { drawCallbacks.push_back(std::move(callback)); }

}  // namespace Render
