// The game's swap chain taken from its renderer, the swap of its Present, and the frame the hook runs:
// save the game's state, run the draw callbacks, restore the state, call the Present it displaced.
#include <cstring>

#include "game/game_renderer_data.h"
#include "log.h"
#include "offsets/address_database.h"
#include "platform/platform.h"
#include "render/d3d_context.h"
#include "render/state_cache.h"

namespace Render {

namespace {

using PresentFunction = HRESULT(STDMETHODCALLTYPE*)(IDXGISwapChain*, UINT, UINT);

// Slots of the IDXGISwapChain table that the plugin calls or swaps.
constexpr std::uint16_t kGetDeviceSlot = 7;
constexpr std::uint16_t kPresentSlot = 8;
constexpr std::uint16_t kGetDescSlot = 12;

// The swap chain's output window, measured again while it has no size.
HWND gameWindow = nullptr;

// What the hook takes from the game before the callbacks and gives back after them; the game's render
// target and depth-stencil views are kept in the state cache, where the callbacks reach them.
struct GameStateBackup {
  ComPtr<ID3D11DepthStencilState> depthStencilState;
  UINT stencilRef = 0;
  ComPtr<ID3D11BlendState> blendState;
  FLOAT blendFactors[4] = {};
  UINT sampleMask = 0;
  UINT numPorts = 1;
  D3D11_VIEWPORT port{};
  ComPtr<ID3D11RasterizerState> rasterState;
};

// The callbacks draw with the game's first viewport rectangle over the full depth range.
void SaveGameState(ID3D11DeviceContext* context, GameStateBackup& game) {
  context->OMGetDepthStencilState(game.depthStencilState.GetAddressOf(), &game.stencilRef);
  context->OMGetBlendState(game.blendState.GetAddressOf(), game.blendFactors, &game.sampleMask);
  context->RSGetViewports(&game.numPorts, &game.port);
  D3D11_VIEWPORT port = game.port;
  port.MinDepth = 0.0f;
  port.MaxDepth = 1.0f;
  context->RSSetViewports(1, &port);
  context->RSGetState(game.rasterState.GetAddressOf());
  context->OMGetRenderTargets(1, stateCache.gameRTV.ReleaseAndGetAddressOf(),
                              stateCache.gameDSV.ReleaseAndGetAddressOf());
}

// Only the first render target comes back: slots beyond it stay unbound.
void RestoreGameState(ID3D11DeviceContext* context, const GameStateBackup& game) {
  ID3D11RenderTargetView* const targets[] = {stateCache.gameRTV.Get()};
  context->OMSetRenderTargets(1, targets, stateCache.gameDSV.Get());
  context->RSSetState(game.rasterState.Get());
  context->RSSetViewports(1, &game.port);
  context->OMSetBlendState(game.blendState.Get(), game.blendFactors, game.sampleMask);
  context->OMSetDepthStencilState(game.depthStencilState.Get(), game.stencilRef);
  stateCache.gameDSV.Reset();
  stateCache.gameRTV.Reset();
}

// Every read of the game's memory goes through the fault-safe copy: a stale or wrong pointer in the
// game's renderer answers false instead of ending the game.
bool ReadSwapChain(IDXGISwapChain*& swapChain) {
  const void* variable = Offsets::AddressOfId<const void*>(GameRendererData::kPointerId);
  const GameRendererData* renderer = nullptr;
  if (!Platform::ReadMemory(variable, &renderer, sizeof renderer)) return false;
  GameRendererData copy;
  if (!Platform::ReadMemory(renderer, &copy, sizeof copy)) return false;
  swapChain = copy.swapChain;
  return true;
}

// The pointer the game's renderer holds is called through only once its table reads back and each slot
// the plugin calls or swaps leads into code: memory that is no swap chain (a wrong database entry, a
// renderer not yet built) fails here instead of faulting in the call.
bool IsCallableSwapChain(const IDXGISwapChain* swapChain) {
  const void* const* table = nullptr;
  if (!Platform::ReadMemory(swapChain, &table, sizeof table)) return false;
  for (const std::uint16_t slot : {kGetDeviceSlot, kPresentSlot, kGetDescSlot}) {
    const void* entry = nullptr;
    if (!Platform::ReadMemory(table + slot, &entry, sizeof entry) || !Platform::IsExecutable(entry)) return false;
  }
  return true;
}

// A minimised window, or one whose rectangle cannot be read, measures 0 x 0: the frame's projection is
// then not finite and nothing is drawn until the hook measures a size again.
void MeasureWindow() {
  RECT client{};
  if (!::GetClientRect(gameWindow, &client)) client = {};
  d3dContext.windowSize = {static_cast<float>(client.right), static_cast<float>(client.bottom)};
}

}  // namespace

bool AcquireSwapChain() {
  if (!ReadSwapChain(d3dContext.swapChain) || !IsCallableSwapChain(d3dContext.swapChain)) return false;
  DXGI_SWAP_CHAIN_DESC desc{};
  if (FAILED(d3dContext.swapChain->GetDesc(&desc))) return false;
  gameWindow = desc.OutputWindow;
  MeasureWindow();
  return true;
}

// The immediate context is taken before Present is swapped, and the hook draws only once the flag is
// up: a Present on the game's render thread never finds the hook without a context.
void Initialize() {
  if (!AcquireSwapChain()) {
    LogError("%s", kAcquireFailureText);
    return;
  }
  if (FAILED(d3dContext.swapChain->GetDevice(__uuidof(ID3D11Device),
                                             reinterpret_cast<void**>(d3dContext.device.ReleaseAndGetAddressOf())))) {
    LogError("Tavrune: Failed to get rendering device.");
    return;
  }
  d3dContext.device->GetImmediateContext(d3dContext.context.ReleaseAndGetAddressOf());
  const Hooks::SlotMap redirect{{kPresentSlot, reinterpret_cast<std::uint64_t>(&PresentHook)}};
  presentHook = std::make_unique<Hooks::VirtualTableSwap>(reinterpret_cast<std::uint64_t>(d3dContext.swapChain),
                                                          redirect, &originalsPresent);
  if (!presentHook->Hook()) {
    LogError("Tavrune: Failed to place detour on virtual IDXGISwapChain->Present.");
    d3dContext.context.Reset();
    return;
  }
  hooked.store(true);
}

// The swapped table is shared by every swap chain of the class, the overlays' own among them, which may
// present on threads of their own: only the game's swap chain runs the callbacks on the game's
// immediate context, and any other's Present goes straight through with its state untouched. The
// swap chain is set before the flag goes up, so a hook that finds the flag up reads it whole.
HRESULT STDMETHODCALLTYPE PresentHook(IDXGISwapChain* swapChain, UINT syncInterval, UINT flags) {
  GameStateBackup game;
  if (hooked.load() && swapChain == d3dContext.swapChain) {
    const std::lock_guard frame(frameLock);
    if (hooked.load()) {
      if (d3dContext.windowSize.x <= 0.0f || d3dContext.windowSize.y <= 0.0f) MeasureWindow();
      ID3D11DeviceContext* context = d3dContext.context.Get();
      SaveGameState(context, game);
      for (DrawCallback& callback : drawCallbacks) callback(d3dContext);
      RestoreGameState(context, game);
    }
  }
  // The swap records the displaced entry before it writes its own, so a Present that reaches the hook
  // always finds it.
  const auto original = originalsPresent.find(kPresentSlot);
  if (original == originalsPresent.end()) return DXGI_ERROR_INVALID_CALL;
  return reinterpret_cast<PresentFunction>(original->second)(swapChain, syncInterval, flags);
}

}  // namespace Render
