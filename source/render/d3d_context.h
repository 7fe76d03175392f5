#pragma once
// The Direct3D context shared with the game and the Present hook.
//
// Placeholder until the rendering work lands: no device is ever acquired, so `HasContext` stays
// false and `OnPresent` only records its callbacks, which nothing runs yet.

#include <functional>

namespace Render {

// The swap chain, device, immediate context and window size, handed to every draw callback.
struct _D3DContext;

using DrawCallback = std::function<void(_D3DContext&)>;

void Initialize();
bool HasContext();
void Shutdown();
// Appends a callback to those the Present hook runs, in registration order.
void OnPresent(DrawCallback callback);

}  // namespace Render
