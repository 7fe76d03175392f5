#pragma once
// The game's Direct3D 11 on Windows: a window, a device and a swap chain, made once for the process and
// shared by every test (a device takes a while to make under Wine). Each frame the game clears its
// targets, binds two render targets and a depth-stencil view, sets blend, depth-stencil and rasterizer
// states, a stencil reference, blend factors, a sample mask and two viewports, all recognisable, and
// presents through the swap chain's table. An overlay sits in the table's Present slot before any
// plugin comes: it keeps what the pipeline held when Present reached it, can read the frame back, and
// can answer in place of the system's Present. A second swap chain, on a window of its own and the same
// device, stands for an overlay's own: of the same class, it presents through the same table.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <d3d11.h>
#include <dxgi.h>
#include <wrl/client.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

template <class T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

// Eight-bit red, green, blue, alpha.
using Pixel = std::array<std::uint8_t, 4>;

struct Image {
  UINT width = 0;
  UINT height = 0;
  std::vector<Pixel> pixels;

  const Pixel& At(UINT x, UINT y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The pipeline as a Present found it. Pointers are compared only: no reference is kept.
struct PipelineView {
  ID3D11BlendState* blendState = nullptr;
  std::array<FLOAT, 4> blendFactors{};
  UINT sampleMask = 0;
  ID3D11DepthStencilState* depthStencilState = nullptr;
  UINT stencilRef = 0;
  UINT viewportCount = 0;
  D3D11_VIEWPORT viewport{};
  ID3D11RasterizerState* rasterizerState = nullptr;
  std::array<ID3D11RenderTargetView*, 2> renderTargets{};
  ID3D11DepthStencilView* depthStencilView = nullptr;
};

class GameDirect3D {
 public:
  static constexpr UINT kWidth = 160;
  static constexpr UINT kHeight = 120;
  // The game's own values, set every frame.
  static constexpr FLOAT kClearColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  static constexpr FLOAT kClearDepth = 0.5f;
  static constexpr std::array<FLOAT, 4> kBlendFactors{0.125f, 0.25f, 0.5f, 0.75f};
  static constexpr UINT kSampleMask = 0x00FF00FF;
  static constexpr UINT kStencilRef = 7;
  static constexpr D3D11_VIEWPORT kViewport{0.0f, 0.0f, static_cast<FLOAT>(kWidth), static_cast<FLOAT>(kHeight),
                                            0.25f, 0.75f};
  static constexpr D3D11_VIEWPORT kSecondViewport{8.0f, 8.0f, 32.0f, 32.0f, 0.0f, 1.0f};

  // Made at the first call; never destroyed.
  static GameDirect3D& Shared();

  HWND Window() const { return window; }
  IDXGISwapChain* SwapChain() const { return swapChain.Get(); }
  ID3D11Device* Device() const { return device.Get(); }
  ID3D11DeviceContext* Context() const { return context.Get(); }
  ID3D11RenderTargetView* BackBufferView() const { return backBufferView.Get(); }
  ID3D11RenderTargetView* SecondTargetView() const { return secondTargetView.Get(); }
  ID3D11DepthStencilView* DepthStencilView() const { return depthStencilView.Get(); }
  ID3D11BlendState* BlendState() const { return blendState.Get(); }
  ID3D11DepthStencilState* DepthStencilState() const { return depthStencilState.Get(); }
  ID3D11RasterizerState* RasterizerState() const { return rasterizerState.Get(); }

  // The game's drawing of a frame, up to its Present.
  void DrawFrame();
  // The game's Present, through the swap chain's table as the game calls it.
  HRESULT Present(UINT syncInterval = 0, UINT flags = 0);
  // The overlay's own swap chain, and its Present through the same table.
  IDXGISwapChain* OtherSwapChain() const { return otherSwapChain.Get(); }
  HRESULT PresentOther();
  // A whole frame; with `capture` the overlay reads the back buffer back before it presents.
  HRESULT Frame(bool capture = false);

  // The overlay's Present, which sits in slot 8 until a plugin swaps it.
  static const void* OverlayPresent();
  const void* PresentSlotEntry() const;
  int OverlayPresents() const { return overlayPresents; }
  // The arguments of the last Present that reached the overlay.
  IDXGISwapChain* OverlaySwapChain() const { return overlaySwapChain; }
  UINT OverlaySyncInterval() const { return overlaySyncInterval; }
  UINT OverlayFlags() const { return overlayFlags; }
  const PipelineView& OverlayView() const { return overlayView; }
  // The frame the overlay last captured.
  const Image& CapturedFrame() const { return capturedFrame; }
  // The overlay answers `result` without presenting; nullopt lets the system present again.
  void AnswerPresentWith(std::optional<HRESULT> result) { presentAnswer = result; }

  // The texture read back through a staging copy.
  Image Read(ID3D11Texture2D* texture) const;
  // The buffer's bytes, read back the same way.
  std::vector<std::uint8_t> Read(ID3D11Buffer* buffer) const;
  // What the pipeline holds now, on the immediate context.
  PipelineView View() const;

 private:
  GameDirect3D();
  static HRESULT STDMETHODCALLTYPE Overlay(IDXGISwapChain* swapChain, UINT syncInterval, UINT flags);

  HWND window = nullptr;
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  ComPtr<IDXGISwapChain> swapChain;
  HWND otherWindow = nullptr;
  ComPtr<IDXGISwapChain> otherSwapChain;
  ComPtr<ID3D11Texture2D> backBuffer;
  ComPtr<ID3D11RenderTargetView> backBufferView;
  ComPtr<ID3D11Texture2D> secondTarget;
  ComPtr<ID3D11RenderTargetView> secondTargetView;
  ComPtr<ID3D11Texture2D> depthBuffer;
  ComPtr<ID3D11DepthStencilView> depthStencilView;
  ComPtr<ID3D11BlendState> blendState;
  ComPtr<ID3D11DepthStencilState> depthStencilState;
  ComPtr<ID3D11RasterizerState> rasterizerState;

  using PresentFunction = HRESULT(STDMETHODCALLTYPE*)(IDXGISwapChain*, UINT, UINT);
  PresentFunction systemPresent = nullptr;
  int overlayPresents = 0;
  IDXGISwapChain* overlaySwapChain = nullptr;
  UINT overlaySyncInterval = 0;
  UINT overlayFlags = 0;
  PipelineView overlayView;
  bool captureNext = false;
  Image capturedFrame;
  std::optional<HRESULT> presentAnswer;
};

// How many references the object has, leaving them as they are.
ULONG ReferenceCount(IUnknown* object);

}  // namespace sim
