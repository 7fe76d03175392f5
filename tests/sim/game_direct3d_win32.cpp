/*
 * Builds one real Direct3D 11 device with two swap chains, and plays both the game that draws and
 * an overlay already sitting in the Present slot. Shared makes the object on first use; its
 * constructor creates the pipeline objects and swaps the slot last. From then on Frame draws, sets
 * the capture flag and calls Present, which goes through the table to Overlay. That records its
 * arguments and the pipeline, reads the back buffer if asked, then answers itself or calls the
 * saved system Present.
 */
#include "sim/game_direct3d.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "sim/game_object.h"
#include "sim/system.h"

namespace sim {

namespace {

// Counted through the inherited interfaces: IUnknown takes slots 0 to 2, IDXGIObject 3 to 6,
// IDXGIDeviceSubObject 7, so Present, the first of IDXGISwapChain's own, is 8.
constexpr std::size_t kPresentSlot = 8;

// Aborts after reporting, since callers use the created object straight away and have no path for
// a null one.
void Check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    ADD_FAILURE() << what << " failed: 0x" << std::hex << static_cast<unsigned long>(result);
    std::abort();
  }
}

// The second call registers the same class name again, which fails harmlessly: the first
// registration still serves. The window is never shown, as the style lacks WS_VISIBLE.
HWND MakeWindow(const wchar_t* title) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TavruneSimulatedGame";
  ::RegisterClassW(&windowClass);
  // The rectangle starts as the client area and grows by the borders and title, so left and top
  // turn negative; hence the size is taken as right minus left.
  RECT frame{0, 0, static_cast<LONG>(GameDirect3D::kWidth), static_cast<LONG>(GameDirect3D::kHeight)};
  ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  return ::CreateWindowW(windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}

DXGI_SWAP_CHAIN_DESC SwapChainDescription(HWND window) {
  DXGI_SWAP_CHAIN_DESC desc{};
  desc.BufferDesc.Width = GameDirect3D::kWidth;
  desc.BufferDesc.Height = GameDirect3D::kHeight;
  desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.BufferCount = 1;
  desc.OutputWindow = window;
  desc.Windowed = TRUE;
  // With this effect buffer 0 stays the back buffer after each Present, so the one view made in
  // the constructor keeps serving.
  desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
  return desc;
}

// Same size as the back buffer, because render targets and a depth buffer bound together must
// match.
ComPtr<ID3D11Texture2D> MakeTexture(ID3D11Device* device, DXGI_FORMAT format, UINT bindFlags) {
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = GameDirect3D::kWidth;
  desc.Height = GameDirect3D::kHeight;
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = format;
  desc.SampleDesc.Count = 1;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = bindFlags;
  ComPtr<ID3D11Texture2D> texture;
  Check(device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf()), "CreateTexture2D");
  return texture;
}

GameDirect3D* shared = nullptr;

}  // namespace

// With n references, AddRef makes n + 1 and Release returns the n that remain.
ULONG ReferenceCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

GameDirect3D& GameDirect3D::Shared() {
  // The pointer is set only once the constructor has returned. Overlay dereferences it, so nothing
  // in the constructor may present after the slot is swapped.
  if (shared == nullptr) shared = new GameDirect3D();
  return *shared;
}

GameDirect3D::GameDirect3D()
    : window(MakeWindow(L"Skyrim Special Edition")), otherWindow(MakeWindow(L"An overlay")) {
  DXGI_SWAP_CHAIN_DESC desc = SwapChainDescription(window);
  Check(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                      &desc, swapChain.GetAddressOf(), device.GetAddressOf(), nullptr,
                                      context.GetAddressOf()),
        "D3D11CreateDeviceAndSwapChain");
  // The second swap chain must come from the factory behind the device, so it is fetched from the
  // first chain instead of being created anew.
  ComPtr<IDXGIFactory> factory;
  Check(swapChain->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(factory.GetAddressOf())), "GetParent");
  DXGI_SWAP_CHAIN_DESC otherDesc = SwapChainDescription(otherWindow);
  Check(factory->CreateSwapChain(device.Get(), &otherDesc, otherSwapChain.GetAddressOf()), "CreateSwapChain");
  Check(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(backBuffer.GetAddressOf())),
        "GetBuffer");
  Check(device->CreateRenderTargetView(backBuffer.Get(), nullptr, backBufferView.GetAddressOf()),
        "CreateRenderTargetView");
  secondTarget = MakeTexture(device.Get(), DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET);
  Check(device->CreateRenderTargetView(secondTarget.Get(), nullptr, secondTargetView.GetAddressOf()),
        "CreateRenderTargetView");
  depthBuffer = MakeTexture(device.Get(), DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL);
  Check(device->CreateDepthStencilView(depthBuffer.Get(), nullptr, depthStencilView.GetAddressOf()),
        "CreateDepthStencilView");

  // Additive, without alpha writes.
  D3D11_BLEND_DESC blend{};
  // Independent blending stays off, so entry 0 governs both render targets. No blend here uses the
  // blend factors; they can still be read back from the pipeline.
  blend.RenderTarget[0].BlendEnable = TRUE;
  blend.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE;
  blend.RenderTarget[0].DestBlend = D3D11_BLEND_ONE;
  blend.RenderTarget[0].BlendOp = D3D11_BLEND_OP_ADD;
  blend.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
  blend.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
  blend.RenderTarget[0].BlendOpAlpha = D3D11_BLEND_OP_ADD;
  blend.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_GREEN |
                                                D3D11_COLOR_WRITE_ENABLE_BLUE;
  Check(device->CreateBlendState(&blend, blendState.GetAddressOf()), "CreateBlendState");
  // Reads only, keeps only what lies behind, with stencil in use.
  D3D11_DEPTH_STENCIL_DESC depth{};
  depth.DepthEnable = TRUE;
  depth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
  // With kViewport's depth range 0.25 to 0.75, z 0.8 lands at 0.65 and passes against the cleared
  // 0.5; z 0.4 lands at 0.45 and fails.
  depth.DepthFunc = D3D11_COMPARISON_GREATER;
  depth.StencilEnable = TRUE;
  depth.StencilReadMask = 0x0F;
  depth.StencilWriteMask = 0xF0;
  // In order: stencil fail, depth fail, pass, comparison. DrawFrame clears stencil to 0 and sets
  // reference 7, so 7 & 0x0F differs from 0 and a fragment drawn under these states fails, leaving
  // the stencil as it was.
  depth.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_REPLACE, D3D11_COMPARISON_EQUAL};
  depth.BackFace = depth.FrontFace;
  Check(device->CreateDepthStencilState(&depth, depthStencilState.GetAddressOf()), "CreateDepthStencilState");
  // Front faces culled, with a depth bias.
  D3D11_RASTERIZER_DESC raster{};
  raster.FillMode = D3D11_FILL_SOLID;
  raster.CullMode = D3D11_CULL_FRONT;
  raster.FrontCounterClockwise = TRUE;
  raster.DepthBias = 3;
  raster.DepthClipEnable = TRUE;
  Check(device->CreateRasterizerState(&raster, rasterizerState.GetAddressOf()), "CreateRasterizerState");

  // An overlay that came before the plugin, in the table every swap chain of the class shares.
  systemPresent = reinterpret_cast<PresentFunction>(const_cast<void*>(PresentSlotEntry()));
  // The system's entry has to be saved before this one is written, or Overlay would end up calling
  // itself.
  const void* overlay = OverlayPresent();
  void* const* table = *reinterpret_cast<void* const* const*>(swapChain.Get());
  WriteCode(const_cast<void**>(&table[kPresentSlot]), &overlay, sizeof overlay);
}

void GameDirect3D::DrawFrame() {
  // Clears act on the views themselves, not on what is bound, so they can come before the binding.
  context->ClearRenderTargetView(backBufferView.Get(), kClearColor);
  context->ClearRenderTargetView(secondTargetView.Get(), kClearColor);
  context->ClearDepthStencilView(depthStencilView.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, kClearDepth, 0);
  ID3D11RenderTargetView* const targets[] = {backBufferView.Get(), secondTargetView.Get()};
  context->OMSetRenderTargets(2, targets, depthStencilView.Get());
  context->OMSetBlendState(blendState.Get(), kBlendFactors.data(), kSampleMask);
  context->OMSetDepthStencilState(depthStencilState.Get(), kStencilRef);
  context->RSSetState(rasterizerState.Get());
  const D3D11_VIEWPORT viewports[] = {kViewport, kSecondViewport};
  context->RSSetViewports(2, viewports);
}

HRESULT GameDirect3D::Present(UINT syncInterval, UINT flags) { return swapChain->Present(syncInterval, flags); }

HRESULT GameDirect3D::PresentOther() { return otherSwapChain->Present(0, 0); }

HRESULT GameDirect3D::Frame(bool capture) {
  DrawFrame();
  // Set before Present because Overlay consumes it during that call; passing false also cancels a
  // request that never reached Overlay.
  captureNext = capture;
  return Present();
}

const void* GameDirect3D::OverlayPresent() { return reinterpret_cast<const void*>(&GameDirect3D::Overlay); }

const void* GameDirect3D::PresentSlotEntry() const { return TableEntryOf(swapChain.Get(), kPresentSlot); }

HRESULT STDMETHODCALLTYPE GameDirect3D::Overlay(IDXGISwapChain* swapChain, UINT syncInterval, UINT flags) {
  GameDirect3D& game = *shared;
  ++game.overlayPresents;
  game.overlaySwapChain = swapChain;
  game.overlaySyncInterval = syncInterval;
  game.overlayFlags = flags;
  game.overlayView = game.View();
  if (game.captureNext) {
    // Read before the system presents, since the discard effect leaves the back buffer's contents
    // undefined afterwards. It is the game's buffer even when the other swap chain presents.
    game.capturedFrame = game.Read(game.backBuffer.Get());
    game.captureNext = false;
  }
  // Stays in force for every later Present until AnswerPresentWith(nullopt).
  if (game.presentAnswer) return *game.presentAnswer;
  return game.systemPresent(swapChain, syncInterval, flags);
}

namespace {

// The description of a CPU-readable copy of a resource so described.
template <class Description>
Description StagingDescription(Description desc) {
  desc.Usage = D3D11_USAGE_STAGING;
  // A staging resource cannot be bound to the pipeline, so keeping the source's bind flags would
  // make its creation fail.
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  desc.MiscFlags = 0;
  return desc;
}

// Copies `source` into `staging` and hands `read` the mapped copy.
template <class Reader>
void ReadStaging(ID3D11DeviceContext* context, ID3D11Resource* staging, ID3D11Resource* source, Reader read) {
  context->CopyResource(staging, source);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // Waits until the GPU has finished the copy. The mapped pointer ends with Unmap, so `read` must
  // copy what it needs.
  Check(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), "Map (staging)");
  read(mapped);
  context->Unmap(staging, 0);
}

}  // namespace

Image GameDirect3D::Read(ID3D11Texture2D* texture) const {
  D3D11_TEXTURE2D_DESC desc{};
  texture->GetDesc(&desc);
  desc = StagingDescription(desc);
  ComPtr<ID3D11Texture2D> staging;
  Check(device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf()), "CreateTexture2D (staging)");
  Image image;
  image.width = desc.Width;
  image.height = desc.Height;
  image.pixels.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
  // Rows go one by one because the driver may pad them: 160 pixels take 640 bytes, but RowPitch
  // can be larger. Four bytes per pixel are assumed, and only the top mip level is read.
  ReadStaging(context.Get(), staging.Get(), texture, [&](const D3D11_MAPPED_SUBRESOURCE& mapped) {
    for (UINT y = 0; y < desc.Height; ++y)
      std::memcpy(&image.pixels[static_cast<std::size_t>(y) * desc.Width],
                  static_cast<const std::uint8_t*>(mapped.pData) + static_cast<std::size_t>(y) * mapped.RowPitch,
                  desc.Width * sizeof(Pixel));
  });
  return image;
}

std::vector<std::uint8_t> GameDirect3D::Read(ID3D11Buffer* buffer) const {
  D3D11_BUFFER_DESC desc{};
  buffer->GetDesc(&desc);
  desc = StagingDescription(desc);
  ComPtr<ID3D11Buffer> staging;
  Check(device->CreateBuffer(&desc, nullptr, staging.GetAddressOf()), "CreateBuffer (staging)");
  std::vector<std::uint8_t> contents(desc.ByteWidth);
  ReadStaging(context.Get(), staging.Get(), buffer, [&](const D3D11_MAPPED_SUBRESOURCE& mapped) {
    std::memcpy(contents.data(), mapped.pData, contents.size());
  });
  return contents;
}

// Every getter adds a reference; dropped at once, the pointers serve as identities.
PipelineView GameDirect3D::View() const {
  PipelineView view;
  const auto drop = [](auto* object) {
    if (object != nullptr) object->Release();
  };
  context->OMGetBlendState(&view.blendState, view.blendFactors.data(), &view.sampleMask);
  drop(view.blendState);
  context->OMGetDepthStencilState(&view.depthStencilState, &view.stencilRef);
  drop(view.depthStencilState);
  // A null array asks for the count alone. The second call has room for one, so after DrawFrame
  // the view holds count 2 and kViewport.
  context->RSGetViewports(&view.viewportCount, nullptr);
  UINT one = 1;
  context->RSGetViewports(&one, &view.viewport);
  context->RSGetState(&view.rasterizerState);
  drop(view.rasterizerState);
  // Slots with nothing bound come back null, which is why `drop` tests for it.
  context->OMGetRenderTargets(2, view.renderTargets.data(), &view.depthStencilView);
  for (ID3D11RenderTargetView* target : view.renderTargets) drop(target);
  drop(view.depthStencilView);
  return view;
}

}  // namespace sim
