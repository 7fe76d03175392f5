#include "render/d3d_context.h"

#include <utility>

#include "render/state_cache.h"

namespace Render {

std::atomic<bool> hooked{false};
std::mutex frameLock;

bool HasContext() { return hooked.load(); }

void OnPresent(DrawCallback callback) {
  const std::lock_guard frame(frameLock);
  drawCallbacks.push_back(std::move(callback));
}

_D3DContext& GetContext() { return d3dContext; }

ComPtr<ID3D11DepthStencilView>& GetGameDSV() { return stateCache.gameDSV; }

ComPtr<ID3D11RenderTargetView>& GetGameRTV() { return stateCache.gameRTV; }

// Under the frame lock, and with the hook's flag down before anything is released: a frame already
// running finishes first, and every later one passes straight through, even where the swap could not
// be undone.
void Shutdown() {
  const std::lock_guard frame(frameLock);
  if (!hooked.load()) return;
  hooked.store(false);
  StateCache::Clear();
  presentHook->Unhook();
  d3dContext.context.Reset();
  d3dContext.device.Reset();
}

}  // namespace Render
