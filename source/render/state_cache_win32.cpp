// The state setters: a look-up per call, and a Direct3D state object only on the first use of a key.
#include "render/state_cache.h"

namespace Render {

namespace {

constexpr UINT kAllSamples = 0xFFFFFFFF;
constexpr UINT kStencilReference = 255;

// The cached state of `key`, made by `create` (into an empty holder) when the key is new. The
// creation's result is not looked at: a failure leaves the holder empty, and the empty state stays
// cached like any other.
template <class T, class Key, class Create>
T* CachedOrCreated(std::unordered_map<Key, CachedState<T>>& states, const Key& key, Create create) {
  auto found = states.find(key);
  if (found == states.end()) {
    ComPtr<T> object;
    create(object.GetAddressOf());
    found = states.emplace(key, CachedState<T>(std::move(object))).first;
  }
  return found->second.Get();
}

}  // namespace

void SetBlendState(const _D3DContext& context, bool enable, D3D11_BLEND_OP op, D3D11_BLEND_OP opAlpha,
                   D3D11_BLEND src, D3D11_BLEND dst, D3D11_BLEND srcAlpha, D3D11_BLEND dstAlpha,
                   bool alphaToCoverage) {
  const BlendStateKey key = MakeBlendStateKey(enable, op, opAlpha, src, dst, srcAlpha, dstAlpha, alphaToCoverage);
  ID3D11BlendState* state = CachedOrCreated(stateCache.blendStates, key, [&](ID3D11BlendState** created) {
    context.device->CreateBlendState(&key.desc, created);
  });
  context.context->OMSetBlendState(state, key.blendFactor, kAllSamples);
}

void SetDepthState(const _D3DContext& context, bool depthEnable, bool depthWrite, D3D11_COMPARISON_FUNC depthFunc) {
  const DSStateKey key{depthEnable, depthWrite, depthFunc};
  ID3D11DepthStencilState* state =
      CachedOrCreated(stateCache.depthStates, key, [&](ID3D11DepthStencilState** created) {
        const D3D11_DEPTH_STENCIL_DESC desc = DepthStencilDescription(key);
        context.device->CreateDepthStencilState(&desc, created);
      });
  context.context->OMSetDepthStencilState(state, kStencilReference);
}

void SetRasterState(const _D3DContext& context, D3D11_FILL_MODE fillMode, D3D11_CULL_MODE cullMode,
                    bool frontCounterClockwise, std::int32_t depthBias, float depthBiasClamp,
                    float slopeScaledDepthBias, bool depthClip, bool scissor, bool multisample,
                    bool antialiasedLines) {
  const RasterStateKey key = MakeRasterStateKey(fillMode, cullMode, frontCounterClockwise, depthBias, depthBiasClamp,
                                                slopeScaledDepthBias, depthClip, scissor, multisample, antialiasedLines);
  ID3D11RasterizerState* state =
      CachedOrCreated(stateCache.rasterStates, key, [&](ID3D11RasterizerState** created) {
        context.device->CreateRasterizerState(&key.desc, created);
      });
  context.context->RSSetState(state);
}

}  // namespace Render
