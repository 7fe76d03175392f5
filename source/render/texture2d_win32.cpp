/*
 * Copies create-info fields into Direct3D descriptions, creates textures, samplers and views from
 * them, and binds these through the context's immediate context. A Texture2D comes first; an SRV
 * or RenderTarget then takes it through the shared pointer in its create-info and keeps that
 * pointer. A RenderTarget also makes its own SRV over the same texture, so that a later pass can
 * read what was drawn.
 */
#include "render/texture2d.h"

#include <cassert>
#include <utility>

#include "dialogs.h"

namespace Render {

Texture2D::Texture2D(const _D3DContext& context, const Texture2DCreateInfo& info) {
  D3D11_TEXTURE2D_DESC desc{};
  desc.Width = info.width;
  desc.Height = info.height;
  desc.MipLevels = info.mipLevels;
  desc.ArraySize = info.arraySize;
  desc.Format = info.format;
  desc.SampleDesc.Count = info.sampleCount;
  desc.SampleDesc.Quality = info.sampleQuality;
  desc.Usage = info.usage;
  desc.BindFlags = info.bindFlags;
  desc.CPUAccessFlags = info.cpuAccessFlags;
  desc.MiscFlags = info.miscFlags;
  if (FAILED(context.device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf())))
    FatalError(L"Tavrune: Failed to create 2D texture resource");
  if (info.createSampler) CreateSampler(context, info);
}

// Inside the body `texture` means the parameter, already moved from, and not the member. Of the
// create-info only the sampler fields are read; its size, format and createSampler are ignored.
Texture2D::Texture2D(const _D3DContext& context, ComPtr<ID3D11Texture2D> texture, const Texture2DCreateInfo& info)
    : texture(std::move(texture)) {
  CreateSampler(context, info);
}

void Texture2D::CreateSampler(const _D3DContext& context, const Texture2DCreateInfo& info) {
  D3D11_SAMPLER_DESC desc{};
  desc.Filter = info.filter;
  desc.AddressU = info.addressU;
  desc.AddressV = info.addressV;
  desc.AddressW = info.addressW;
  desc.MipLODBias = 0.0f;
  desc.MaxAnisotropy = info.maxAnisotropy;
  desc.ComparisonFunc = info.comparisonFunc;
  desc.BorderColor[0] = desc.BorderColor[1] = desc.BorderColor[2] = desc.BorderColor[3] = 0.0f;
  desc.MinLOD = 0.0f;
  desc.MaxLOD = info.maxLOD;
  // A repeated call releases the earlier sampler before its pointer is overwritten, so the sampler
  // is replaced and not leaked.
  if (FAILED(context.device->CreateSamplerState(&desc, sampler.ReleaseAndGetAddressOf())))
    FatalError(L"Tavrune: Failed to create sampler state");
  hasSampler = true;
}

void Texture2D::BindSampler(const _D3DContext& context, PipelineStage stage, std::uint32_t slot) {
  assert(hasSampler);
  ID3D11SamplerState* const samplers[] = {sampler.Get()};
  switch (stage) {
    case PipelineStage::Vertex:
      context.context->VSSetSamplers(slot, 1, samplers);
      return;
    case PipelineStage::Pixel:
      context.context->PSSetSamplers(slot, 1, samplers);
      return;
  }
}

// The create-info must carry a texture: it is dereferenced here with no null check.
SRV::SRV(const _D3DContext& context, const SRVCreateInfo& info) : texture(info.texture) {
  D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
  desc.Format = info.format;
  desc.ViewDimension = info.dimension;
  desc.Texture2D.MostDetailedMip = info.mostDetailedMip;
  desc.Texture2D.MipLevels = info.mipLevels;
  if (FAILED(context.device->CreateShaderResourceView(texture->GetTexture().Get(), &desc, view.GetAddressOf())))
    FatalError(L"Tavrune: Failed to create shader resource view");
}

void SRV::Bind(const _D3DContext& context, PipelineStage stage, std::uint32_t slot) {
  ID3D11ShaderResourceView* const views[] = {view.Get()};
  switch (stage) {
    case PipelineStage::Vertex:
      context.context->VSSetShaderResources(slot, 1, views);
      return;
    case PipelineStage::Pixel:
      context.context->PSSetShaderResources(slot, 1, views);
      return;
  }
}

RenderTarget::RenderTarget(const _D3DContext& context, const RenderTargetCreateInfo& info) : texture(info.texture) {
  D3D11_RENDER_TARGET_VIEW_DESC desc{};
  desc.Format = info.format;
  desc.ViewDimension = info.dimension;
  desc.Texture2D.MipSlice = info.mipSlice;
  if (FAILED(context.device->CreateRenderTargetView(texture->GetTexture().Get(), &desc, view.GetAddressOf())))
    FatalError(L"Tavrune: Failed to create render target view");
  // Both views share one texture and one format, so the texture's bind flags must include render
  // target and shader resource.
  SRVCreateInfo srvInfo;
  srvInfo.format = info.format;
  srvInfo.dimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  srvInfo.mostDetailedMip = 0;
  srvInfo.mipLevels = 1;
  srvInfo.texture = texture;
  srv = std::make_unique<SRV>(context, srvInfo);
}

void RenderTarget::Clear(const _D3DContext& context, const float color[4]) {
  // Clears the whole view whatever the viewport and scissor are, and the target need not be bound
  // for it.
  context.context->ClearRenderTargetView(view.Get(), color);
}

// The target must match the game's depth-stencil view in size and sample count, as Direct3D asks
// of views bound together. Another target has to be set before this one's SRV is read, because
// Direct3D does not keep a texture bound for reading and writing at once.
void RenderTarget::SetTarget(const _D3DContext& context) {
  ID3D11RenderTargetView* const targets[] = {view.Get()};
  context.context->OMSetRenderTargets(1, targets, GetGameDSV().Get());
}

}  // namespace Render
