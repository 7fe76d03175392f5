// The state caches on the game's device: each distinct state made once, set with the fixed factors.
#include <gtest/gtest.h>

#include "render/state_cache.h"
#include "unit/render/present_fixture.h"

namespace {

// Drives the render state caches against a live device and reads the result back from the
// immediate context. SetUp starts rendering, then a test sets depth, blend or raster states
// through the Render functions and asks the context what is bound. Two kinds of evidence are
// combined: the address of the bound object, and the number of entries in the shared
// Render::stateCache. The exact counts hold only if that cache is empty when a test begins.
class StateCacheTest : public test::PresentTest {
 protected:
  void SetUp() override { StartRendering(); }

  const Render::_D3DContext& Context() { return Render::GetContext(); }
  ID3D11DeviceContext* Immediate() { return Render::GetContext().context.Get(); }

  // The getter adds a reference that the local ComPtr owns, so the returned pointer carries none
  // for the caller. Use it only while the state is still bound or cached, or just to compare
  // addresses.
  ID3D11DepthStencilState* BoundDepthState(UINT* stencilRef = nullptr) {
    sim::ComPtr<ID3D11DepthStencilState> state;
    UINT reference = 0;
    Immediate()->OMGetDepthStencilState(state.GetAddressOf(), &reference);
    if (stencilRef != nullptr) *stencilRef = reference;
    return state.Get();
  }
  // When given, factors must have room for four floats. Omitted outputs go to locals, so a caller
  // can ask for the state alone.
  ID3D11BlendState* BoundBlendState(FLOAT* factors = nullptr, UINT* mask = nullptr) {
    sim::ComPtr<ID3D11BlendState> state;
    FLOAT ignoredFactors[4];
    UINT ignoredMask = 0;
    Immediate()->OMGetBlendState(state.GetAddressOf(), factors != nullptr ? factors : ignoredFactors,
                                 mask != nullptr ? mask : &ignoredMask);
    return state.Get();
  }
  ID3D11RasterizerState* BoundRasterState() {
    sim::ComPtr<ID3D11RasterizerState> state;
    Immediate()->RSGetState(state.GetAddressOf());
    return state.Get();
  }

  // Only alpha to coverage varies, so two calls with different arguments differ in a single blend
  // parameter.
  void CrosshairBlend(bool alphaToCoverage) {
    Render::SetBlendState(Context(), true, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_ALPHA,
                          D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, alphaToCoverage);
  }
  // Everything but the slope-scaled bias is fixed, so any second raster entry comes from that one
  // float.
  void CrosshairRaster(float slopeScaledDepthBias) {
    Render::SetRasterState(Context(), D3D11_FILL_SOLID, D3D11_CULL_NONE, true, -25000, 0.0f, slopeScaledDepthBias,
                           true, false, false, false);
  }
};

TEST_F(StateCacheTest, SameArgumentsSetTheOneStateMadeForThem) {
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  ID3D11DepthStencilState* depth = BoundDepthState();
  CrosshairBlend(false);
  ID3D11BlendState* blend = BoundBlendState();
  CrosshairRaster(0.0f);
  ID3D11RasterizerState* raster = BoundRasterState();
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(blend, nullptr);
  ASSERT_NE(raster, nullptr);
  // Unbinds all three states. Without it the old ones would still be bound, and the address checks
  // below would pass even if the repeated calls did nothing.
  Immediate()->ClearState();
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  CrosshairBlend(false);
  // Negative zero equals 0.0f but has another bit pattern. A key compared or hashed by raw bits
  // would add a second raster state here.
  CrosshairRaster(-0.0f);
  EXPECT_EQ(BoundDepthState(), depth);
  EXPECT_EQ(BoundBlendState(), blend);
  EXPECT_EQ(BoundRasterState(), raster);
  EXPECT_EQ(Render::stateCache.depthStates.size(), 1u);
  EXPECT_EQ(Render::stateCache.blendStates.size(), 1u);
  EXPECT_EQ(Render::stateCache.rasterStates.size(), 1u);
}

TEST_F(StateCacheTest, EachDistinctKeyMakesAStateOfItsOwn) {
  // The device may hand out one object for both (their depth test is off), the cache keeps two.
  Render::SetDepthState(Context(), false, false, D3D11_COMPARISON_NEVER);
  Render::SetDepthState(Context(), false, false, D3D11_COMPARISON_LESS);
  CrosshairBlend(false);
  ID3D11BlendState* withoutCoverage = BoundBlendState();
  CrosshairBlend(true);
  // Direct3D 11 returns the same object for identical descriptions, so a new address also shows
  // that the flag reached the description.
  EXPECT_NE(BoundBlendState(), withoutCoverage);
  CrosshairRaster(0.0f);
  ID3D11RasterizerState* flat = BoundRasterState();
  CrosshairRaster(1.0f);
  EXPECT_NE(BoundRasterState(), flat);
  EXPECT_EQ(Render::stateCache.depthStates.size(), 2u);
  EXPECT_EQ(Render::stateCache.blendStates.size(), 2u);
  EXPECT_EQ(Render::stateCache.rasterStates.size(), 2u);
}

TEST_F(StateCacheTest, SetsFullBlendFactorsEverySampleAndStencilReference255) {
  CrosshairBlend(false);
  // Both outputs start at zero, a value the checks reject, so they pass only if the context
  // reports the factors and the mask.
  FLOAT factors[4] = {};
  UINT mask = 0;
  BoundBlendState(factors, &mask);
  for (const FLOAT factor : factors) EXPECT_EQ(factor, 1.0f);
  EXPECT_EQ(mask, 0xFFFFFFFFu);
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  UINT stencilRef = 0;
  BoundDepthState(&stencilRef);
  EXPECT_EQ(stencilRef, 255u);
}

// What the device was given for a state with stencil off, as the device describes it back.
TEST_F(StateCacheTest, ADepthStateWithStencilOffIsMadeWithValidStencilOperations) {
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  ID3D11DepthStencilState* state = BoundDepthState();
  // Stops the test here on null, since GetDesc is called through this pointer.
  ASSERT_NE(state, nullptr);
  D3D11_DEPTH_STENCIL_DESC desc{};
  state->GetDesc(&desc);
  EXPECT_EQ(desc.DepthEnable, TRUE);
  EXPECT_EQ(desc.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
  EXPECT_EQ(desc.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
  EXPECT_EQ(desc.StencilEnable, FALSE);
  EXPECT_EQ(desc.FrontFace.StencilFailOp, D3D11_STENCIL_OP_KEEP);
  EXPECT_EQ(desc.BackFace.StencilFunc, D3D11_COMPARISON_ALWAYS);
}

TEST_F(StateCacheTest, AfterClearingTheNextCallMakesItsStateAgain) {
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  CrosshairBlend(false);
  CrosshairRaster(0.0f);
  Render::StateCache::Clear();
  EXPECT_TRUE(Render::stateCache.depthStates.empty());
  EXPECT_TRUE(Render::stateCache.blendStates.empty());
  EXPECT_TRUE(Render::stateCache.rasterStates.empty());
  // Repeats the arguments used before clearing: each count returning from 0 to 1 shows that the
  // entry was made anew.
  Render::SetDepthState(Context(), true, true, D3D11_COMPARISON_LESS_EQUAL);
  CrosshairBlend(false);
  CrosshairRaster(0.0f);
  EXPECT_EQ(Render::stateCache.depthStates.size(), 1u);
  EXPECT_EQ(Render::stateCache.blendStates.size(), 1u);
  EXPECT_EQ(Render::stateCache.rasterStates.size(), 1u);
  EXPECT_NE(BoundDepthState(), nullptr);
}

}  // namespace
