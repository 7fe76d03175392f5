/*
 * Builds, compares and hashes the keys under which pipeline states are cached, without needing a
 * Direct3D device. Blend and raster keys carry the Direct3D description itself, while a depth key
 * is a few fields that DepthStencilDescription expands into one. Equality and hash have to be
 * changed together: a hash may skip a field that equality compares, at the price of collisions,
 * but must not read one that equality ignores, or equal keys would hash differently.
 */
#include "render/state_cache.h"

namespace Render {

namespace {

// Folds one more field into a hash, so that fields which are equal to each other do not cancel out.
std::size_t Combine(std::size_t seed, std::size_t value) {
  // The shifted seed makes the order of the fields count, so swapping source and destination blend
  // normally changes the result. Even a zero field leaves a trace: Combine(0, 0) is the constant,
  // not 0.
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// Floats that compare equal hash equally: both zeros hash as one.
std::size_t HashOf(float value) { return value == 0.0f ? 0 : std::hash<float>{}(value); }

// BOOL is an int in which any nonzero value means true, so BlendEnable is compared as a truth
// value: 1 and 2 are the same setting.
bool SameFirstTarget(const D3D11_RENDER_TARGET_BLEND_DESC& a, const D3D11_RENDER_TARGET_BLEND_DESC& b) {
  return (a.BlendEnable != 0) == (b.BlendEnable != 0) && a.SrcBlend == b.SrcBlend && a.DestBlend == b.DestBlend &&
         a.BlendOp == b.BlendOp && a.SrcBlendAlpha == b.SrcBlendAlpha && a.DestBlendAlpha == b.DestBlendAlpha &&
         a.BlendOpAlpha == b.BlendOpAlpha && a.RenderTargetWriteMask == b.RenderTargetWriteMask;
}

}  // namespace

// Only target 0 is compared. MakeBlendStateKey leaves independent blending off, and Direct3D then
// applies target 0 to all eight and ignores the others. A key with independent blending on would
// need the other seven compared here and hashed below.
bool BlendStateKey::operator==(const BlendStateKey& other) const {
  return (desc.AlphaToCoverageEnable != 0) == (other.desc.AlphaToCoverageEnable != 0) &&
         (desc.IndependentBlendEnable != 0) == (other.desc.IndependentBlendEnable != 0) &&
         SameFirstTarget(desc.RenderTarget[0], other.desc.RenderTarget[0]);
}

// The flags are compared as raw integers, unlike those of the blend key. Keys from
// MakeRasterStateKey hold just 0 or 1 there, so equal settings still match; a description filled
// in elsewhere must use the same two values.
bool RasterStateKey::operator==(const RasterStateKey& other) const {
  const D3D11_RASTERIZER_DESC& a = desc;
  const D3D11_RASTERIZER_DESC& b = other.desc;
  return a.FillMode == b.FillMode && a.CullMode == b.CullMode && a.FrontCounterClockwise == b.FrontCounterClockwise &&
         a.DepthBias == b.DepthBias && a.DepthBiasClamp == b.DepthBiasClamp &&
         a.SlopeScaledDepthBias == b.SlopeScaledDepthBias && a.DepthClipEnable == b.DepthClipEnable &&
         a.ScissorEnable == b.ScissorEnable && a.MultisampleEnable == b.MultisampleEnable &&
         a.AntialiasedLineEnable == b.AntialiasedLineEnable;
}

BlendStateKey MakeBlendStateKey(bool enable, D3D11_BLEND_OP op, D3D11_BLEND_OP opAlpha, D3D11_BLEND src,
                                D3D11_BLEND dst, D3D11_BLEND srcAlpha, D3D11_BLEND dstAlpha, bool alphaToCoverage) {
  BlendStateKey key;
  key.desc.AlphaToCoverageEnable = alphaToCoverage;
  // Makes the single target filled in below govern all render targets.
  key.desc.IndependentBlendEnable = false;
  D3D11_RENDER_TARGET_BLEND_DESC& target = key.desc.RenderTarget[0];
  target.BlendEnable = enable;
  target.BlendOp = op;
  target.BlendOpAlpha = opAlpha;
  target.SrcBlend = src;
  target.DestBlend = dst;
  target.SrcBlendAlpha = srcAlpha;
  target.DestBlendAlpha = dstAlpha;
  // The write mask is no parameter: keys built here always write red, green, blue and alpha.
  target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  return key;
}

RasterStateKey MakeRasterStateKey(D3D11_FILL_MODE fillMode, D3D11_CULL_MODE cullMode, bool frontCounterClockwise,
                                  std::int32_t depthBias, float depthBiasClamp, float slopeScaledDepthBias,
                                  bool depthClip, bool scissor, bool multisample, bool antialiasedLines) {
  RasterStateKey key;
  key.desc.FillMode = fillMode;
  key.desc.CullMode = cullMode;
  // Converting from bool stores exactly 0 or 1, which the raw comparison in operator== relies on.
  key.desc.FrontCounterClockwise = frontCounterClockwise;
  key.desc.DepthBias = depthBias;
  key.desc.DepthBiasClamp = depthBiasClamp;
  key.desc.SlopeScaledDepthBias = slopeScaledDepthBias;
  key.desc.DepthClipEnable = depthClip;
  key.desc.ScissorEnable = scissor;
  key.desc.MultisampleEnable = multisample;
  key.desc.AntialiasedLineEnable = antialiasedLines;
  return key;
}

// Depth settings come from the key and stencil is fixed to off, so two keys with the same three
// fields describe the same state.
D3D11_DEPTH_STENCIL_DESC DepthStencilDescription(const DSStateKey& key) {
  D3D11_DEPTH_STENCIL_DESC desc{};
  desc.DepthEnable = key.depthEnable;
  desc.DepthWriteMask = key.depthWrite ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO;
  // A plain cast, so the key must use Direct3D's own numbering: 4 becomes
  // D3D11_COMPARISON_LESS_EQUAL.
  desc.DepthFunc = static_cast<D3D11_COMPARISON_FUNC>(key.depthFunc);
  desc.StencilEnable = false;
  desc.StencilReadMask = D3D11_DEFAULT_STENCIL_READ_MASK;
  desc.StencilWriteMask = D3D11_DEFAULT_STENCIL_WRITE_MASK;
  // The zeroed description is not enough here: stencil operations and comparison functions are
  // numbered from 1, so 0 names none of them.
  desc.FrontFace.StencilFailOp = D3D11_STENCIL_OP_KEEP;
  desc.FrontFace.StencilDepthFailOp = D3D11_STENCIL_OP_KEEP;
  desc.FrontFace.StencilPassOp = D3D11_STENCIL_OP_KEEP;
  desc.FrontFace.StencilFunc = D3D11_COMPARISON_ALWAYS;
  // Copied whole, so it has to follow the last FrontFace assignment.
  desc.BackFace = desc.FrontFace;
  return desc;
}

// Drops both game views and empties the three state containers; states needed afterwards have to
// be created again.
void StateCache::Clear() {
  stateCache.gameDSV.Reset();
  stateCache.gameRTV.Reset();
  stateCache.rasterStates.clear();
  stateCache.depthStates.clear();
  stateCache.blendStates.clear();
}

}  // namespace Render

// Reads the same fields as BlendStateKey::operator==, with flags reduced to true or false in the
// same way, so a BOOL of 2 hashes like 1.
std::size_t std::hash<Render::BlendStateKey>::operator()(const Render::BlendStateKey& key) const noexcept {
  const D3D11_RENDER_TARGET_BLEND_DESC& target = key.desc.RenderTarget[0];
  std::size_t hash = std::hash<bool>{}(key.desc.AlphaToCoverageEnable != 0);
  hash = Render::Combine(hash, std::hash<bool>{}(key.desc.IndependentBlendEnable != 0));
  hash = Render::Combine(hash, std::hash<bool>{}(target.BlendEnable != 0));
  // The narrowing to a byte affects the hash alone; equality still compares the full enumerators.
  for (const int field : {static_cast<int>(target.SrcBlend), static_cast<int>(target.DestBlend),
                          static_cast<int>(target.BlendOp), static_cast<int>(target.SrcBlendAlpha),
                          static_cast<int>(target.DestBlendAlpha), static_cast<int>(target.BlendOpAlpha)})
    hash = Render::Combine(hash, std::hash<std::uint8_t>{}(static_cast<std::uint8_t>(field)));
  return Render::Combine(hash, std::hash<std::uint8_t>{}(target.RenderTargetWriteMask));
}

// Covers the three fields DepthStencilDescription reads from the key.
std::size_t std::hash<Render::DSStateKey>::operator()(const Render::DSStateKey& key) const noexcept {
  std::size_t hash = std::hash<bool>{}(key.depthEnable);
  hash = Render::Combine(hash, std::hash<bool>{}(key.depthWrite));
  return Render::Combine(hash, std::hash<std::uint16_t>{}(static_cast<std::uint16_t>(key.depthFunc)));
}

std::size_t std::hash<Render::RasterStateKey>::operator()(const Render::RasterStateKey& key) const noexcept {
  const D3D11_RASTERIZER_DESC& desc = key.desc;
  std::size_t hash = std::hash<std::uint8_t>{}(static_cast<std::uint8_t>(desc.FillMode));
  hash = Render::Combine(hash, std::hash<std::uint8_t>{}(static_cast<std::uint8_t>(desc.CullMode)));
  hash = Render::Combine(hash, std::hash<bool>{}(desc.FrontCounterClockwise != 0));
  hash = Render::Combine(hash, std::hash<std::int32_t>{}(desc.DepthBias));
  // Biases of 0.0f and -0.0f compare equal in operator==, so they go through HashOf to hash
  // equally as well.
  hash = Render::Combine(hash, Render::HashOf(desc.DepthBiasClamp));
  hash = Render::Combine(hash, Render::HashOf(desc.SlopeScaledDepthBias));
  // Reducing the flags to bool can only merge hashes of keys that operator== tells apart, which
  // costs a collision and not a wrong match.
  for (const BOOL flag : {desc.DepthClipEnable, desc.ScissorEnable, desc.MultisampleEnable, desc.AntialiasedLineEnable})
    hash = Render::Combine(hash, std::hash<bool>{}(flag != 0));
  return hash;
}
