#pragma once
// Blend, depth-stencil and rasterizer states made once per distinct set of parameters and kept until
// render shutdown, so that a frame sets states without creating any; and the two views of the game's
// render targets that the Present hook holds while the draw callbacks run.
//
// The keys, their hashes and the descriptions built from them need no device and build everywhere;
// the setters create and set through Direct3D and exist on Windows only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "render/d3d_context.h"
#include "render/direct3d.h"

namespace Render {

// A whole blend description; only the first render target's entry and the two switches take part in
// equality and hash, the rest is zero in every key.
struct BlendStateKey {
  D3D11_BLEND_DESC desc{};
  float blendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

  bool operator==(const BlendStateKey& other) const;
};

struct DSStateKey {
  bool depthEnable = false;
  bool depthWrite = false;
  std::int32_t depthFunc = 0;

  bool operator==(const DSStateKey& other) const = default;
};

// All ten fields take part; the two floats compare as floats, so +0.0 and -0.0 are one key.
struct RasterStateKey {
  D3D11_RASTERIZER_DESC desc{};

  bool operator==(const RasterStateKey& other) const;
};

BlendStateKey MakeBlendStateKey(bool enable, D3D11_BLEND_OP op, D3D11_BLEND_OP opAlpha, D3D11_BLEND src,
                                D3D11_BLEND dst, D3D11_BLEND srcAlpha, D3D11_BLEND dstAlpha, bool alphaToCoverage);
RasterStateKey MakeRasterStateKey(D3D11_FILL_MODE fillMode, D3D11_CULL_MODE cullMode, bool frontCounterClockwise,
                                  std::int32_t depthBias, float depthBiasClamp, float slopeScaledDepthBias,
                                  bool depthClip, bool scissor, bool multisample, bool antialiasedLines);
// Stencil is off, but its operations and masks still hold values Direct3D accepts: Windows refuses a
// description with zeroed ones, and the state would silently fall back to the default.
D3D11_DEPTH_STENCIL_DESC DepthStencilDescription(const DSStateKey& key);

// One cached state object; move-only, so that a cached object is never counted twice.
template <class T>
class CachedState {
 public:
  CachedState() = default;
  explicit CachedState(ComPtr<T> object) : object(std::move(object)) {}
  CachedState(CachedState&&) noexcept = default;
  CachedState& operator=(CachedState&&) noexcept = default;
  CachedState(const CachedState&) = delete;
  CachedState& operator=(const CachedState&) = delete;

  T* Get() const { return object.Get(); }

 private:
  ComPtr<T> object;
};

using BlendState = CachedState<ID3D11BlendState>;
using DSState = CachedState<ID3D11DepthStencilState>;
using RasterState = CachedState<ID3D11RasterizerState>;

}  // namespace Render

template <>
struct std::hash<Render::BlendStateKey> {
  std::size_t operator()(const Render::BlendStateKey& key) const noexcept;
};
template <>
struct std::hash<Render::DSStateKey> {
  std::size_t operator()(const Render::DSStateKey& key) const noexcept;
};
template <>
struct std::hash<Render::RasterStateKey> {
  std::size_t operator()(const Render::RasterStateKey& key) const noexcept;
};

namespace Render {

struct StateCache {
  ComPtr<ID3D11DepthStencilView> gameDSV;
  ComPtr<ID3D11RenderTargetView> gameRTV;
  std::unordered_map<DSStateKey, DSState> depthStates;
  std::unordered_map<BlendStateKey, BlendState> blendStates;
  std::unordered_map<RasterStateKey, RasterState> rasterStates;

  // Drops both views and every cached state (render shutdown).
  static void Clear();
};

// Defined with the plugin's other objects in their unload order (plugin.cpp).
extern StateCache stateCache;

// Each sets its state on the context's immediate context, creating it through the device on the first
// use of its key. A creation that fails caches and sets the empty state (Direct3D's default of that
// kind) until the cache is cleared. The blend factor is always (1, 1, 1, 1) with every sample, the
// stencil reference always 255.
void SetBlendState(const _D3DContext& context, bool enable, D3D11_BLEND_OP op, D3D11_BLEND_OP opAlpha,
                   D3D11_BLEND src, D3D11_BLEND dst, D3D11_BLEND srcAlpha, D3D11_BLEND dstAlpha,
                   bool alphaToCoverage);
void SetDepthState(const _D3DContext& context, bool depthEnable, bool depthWrite, D3D11_COMPARISON_FUNC depthFunc);
void SetRasterState(const _D3DContext& context, D3D11_FILL_MODE fillMode, D3D11_CULL_MODE cullMode,
                    bool frontCounterClockwise, std::int32_t depthBias, float depthBiasClamp,
                    float slopeScaledDepthBias, bool depthClip, bool scissor, bool multisample,
                    bool antialiasedLines);

}  // namespace Render
