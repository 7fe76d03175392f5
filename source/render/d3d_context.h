#pragma once
// The game's Direct3D 11 device, immediate context and swap chain, and the Present hook that runs the
// plugin's draw callbacks once per presented frame between a save and a restore of the game's
// pipeline state.
//
// The Linux build has no Direct3D: there `Initialize` takes its first failure path, `HasContext`
// stays false and no callback ever runs.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>

#include "hooks/virtual_table_swap.h"
#include "render/direct3d.h"

namespace Render {

// The swap chain, device, immediate context and window size, handed by reference to every draw
// callback and copied into the render objects. A copy holds its own references to the device and the
// context; the swap chain is the game's and is never counted.
struct _D3DContext {
  IDXGISwapChain* swapChain = nullptr;
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  // The client rectangle of the swap chain's window in pixels, measured when rendering comes up and
  // again at each frame while it has no size (a minimised window).
  glm::vec2 windowSize{0.0f, 0.0f};
};

using DrawCallback = std::function<void(_D3DContext&)>;

// Process-wide state, defined with the plugin's other objects in their unload order (plugin.cpp).
extern _D3DContext d3dContext;
extern std::vector<DrawCallback> drawCallbacks;
extern std::unique_ptr<Hooks::VirtualTableSwap> presentHook;
extern Hooks::SlotMap originalsPresent;
// True from a successful Initialize to Shutdown; the hook draws only then and passes Present
// straight through otherwise.
extern std::atomic<bool> hooked;
// Held while a frame's callbacks run and while the callback list or the rendering state changes, so
// that a Present on the game's render thread never meets a half-made or released state.
extern std::mutex frameLock;

// The log line of every failure to read the game's swap chain.
inline constexpr const char* kAcquireFailureText =
    "Tavrune: Failed to hook IDXGISwapChain::Present and aquire device context, drawing is disabled.";

// Takes the game's swap chain, device and immediate context and swaps Present; logs what failed
// otherwise. Runs once, on the first "about to load a save" message.
void Initialize();
// Reads the game's swap chain and its window's size into the context; false when the game's renderer
// cannot be read, holds no swap chain or memory that is none (a table that cannot be read, a slot that
// is no code), or the swap chain cannot describe itself.
bool AcquireSwapChain();
// True while the hook draws: from a successful Initialize to Shutdown.
bool HasContext();
// Appends a callback to those the hook runs, in registration order. A callback must not register
// another.
void OnPresent(DrawCallback callback);
_D3DContext& GetContext();
// The game's depth-stencil view and first render-target view, captured by the hook while the
// callbacks run; empty otherwise.
ComPtr<ID3D11DepthStencilView>& GetGameDSV();
ComPtr<ID3D11RenderTargetView>& GetGameRTV();
// Gives Present back to the game and releases the device, the context and every cached state. Waits
// for a frame whose callbacks are running: once it returns, no callback runs again.
void Shutdown();

#if defined(_WIN32)
// Takes the place of the swap chain's Present (table slot 8): for the game's swap chain runs the
// callbacks inside the game's saved state, then, for any swap chain, the Present it displaced, whose
// result it returns unchanged.
HRESULT STDMETHODCALLTYPE PresentHook(IDXGISwapChain* swapChain, UINT syncInterval, UINT flags);
#endif

}  // namespace Render
