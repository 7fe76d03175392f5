#pragma once
// A 2D texture with an optional sampler, a shader-resource view of one, and a render target over one
// with its own shader-resource view. Every creation failure ends the game. Windows only.

#include <cstdint>
#include <memory>

#include "render/d3d_context.h"
#include "render/pipeline_stage.h"

namespace Render {

struct Texture2DCreateInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t mipLevels = 1;
  std::uint32_t arraySize = 1;
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
  std::uint32_t bindFlags = 0;
  std::uint32_t cpuAccessFlags = 0;
  std::uint32_t miscFlags = 0;
  std::uint32_t sampleCount = 1;
  std::uint32_t sampleQuality = 0;
  bool createSampler = false;
  D3D11_TEXTURE_ADDRESS_MODE addressU = D3D11_TEXTURE_ADDRESS_CLAMP;
  D3D11_TEXTURE_ADDRESS_MODE addressV = D3D11_TEXTURE_ADDRESS_CLAMP;
  D3D11_TEXTURE_ADDRESS_MODE addressW = D3D11_TEXTURE_ADDRESS_CLAMP;
  D3D11_FILTER filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
  D3D11_COMPARISON_FUNC comparisonFunc = D3D11_COMPARISON_NEVER;
  std::uint32_t maxAnisotropy = 1;
  float maxLOD = D3D11_FLOAT32_MAX;
};

class Texture2D {
 public:
  // Creates the texture, and the sampler when the create-info asks for one.
  Texture2D(const _D3DContext& context, const Texture2DCreateInfo& info);
  // Takes over an existing texture; always creates the sampler.
  Texture2D(const _D3DContext& context, ComPtr<ID3D11Texture2D> texture, const Texture2DCreateInfo& info);

  void CreateSampler(const _D3DContext& context, const Texture2DCreateInfo& info);
  // The sampler must exist; any stage but vertex and pixel binds nothing.
  void BindSampler(const _D3DContext& context, PipelineStage stage, std::uint32_t slot);
  bool HasSampler() const { return hasSampler; }
  ComPtr<ID3D11Texture2D>& GetTexture() { return texture; }

 private:
  ComPtr<ID3D11Texture2D> texture;
  ComPtr<ID3D11SamplerState> sampler;
  bool hasSampler = false;
};

struct SRVCreateInfo {
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  D3D11_SRV_DIMENSION dimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  std::uint32_t mostDetailedMip = 0;
  std::uint32_t mipLevels = 0;
  std::shared_ptr<Texture2D> texture;
};

class SRV {
 public:
  SRV(const _D3DContext& context, const SRVCreateInfo& info);

  // Any stage but vertex and pixel binds nothing.
  void Bind(const _D3DContext& context, PipelineStage stage, std::uint32_t slot);
  ID3D11ShaderResourceView* View() const { return view.Get(); }

 private:
  ComPtr<ID3D11ShaderResourceView> view;
  std::shared_ptr<Texture2D> texture;
};

struct RenderTargetCreateInfo {
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  D3D11_RTV_DIMENSION dimension = D3D11_RTV_DIMENSION_TEXTURE2D;
  std::uint32_t mipSlice = 0;
  std::shared_ptr<Texture2D> texture;
};

class RenderTarget {
 public:
  // The view, and a shader-resource view of the same texture covering its most detailed mip level.
  RenderTarget(const _D3DContext& context, const RenderTargetCreateInfo& info);

  void Clear(const _D3DContext& context, const float color[4]);
  // Draws into the target with the game's depth-stencil view: only inside the draw callbacks, where
  // the Present hook holds that view.
  void SetTarget(const _D3DContext& context);
  std::unique_ptr<SRV>& GetSRV() { return srv; }

 private:
  ComPtr<ID3D11RenderTargetView> view;
  std::shared_ptr<Texture2D> texture;
  std::unique_ptr<SRV> srv;
};

}  // namespace Render
