// The state-cache keys: which parameters make a new state, hashes that agree with equality, and the
// depth-stencil description built from a key.
#include "render/state_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Checks the cache keys as plain values, without a device. Small builders produce a baseline key,
// and the tests change one parameter at a time to see whether equality, and for equal keys the
// hash, responds as a lookup needs. The last part feeds depth keys through
// Render::DepthStencilDescription and compares the resulting description field by field.
// ExpectSameKey demands both equality and equal hashes, because a hashed container can miss an
// entry whose equal key hashes differently.
template <class Key>
void ExpectSameKey(const Key& a, const Key& b) {
  EXPECT_TRUE(a == b);
  EXPECT_EQ(std::hash<Key>{}(a), std::hash<Key>{}(b)) << "equal keys must hash equally";
}

// The crosshair's blend: alpha blending, alpha kept from the source.
Render::BlendStateKey CrosshairBlend(bool enable = true, D3D11_BLEND src = D3D11_BLEND_SRC_ALPHA,
                                     bool alphaToCoverage = false) {
  // The src argument sets the colour source factor only; the alpha source factor stays at one, so
  // changing src alters a single field.
  return Render::MakeBlendStateKey(enable, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, src, D3D11_BLEND_INV_SRC_ALPHA,
                                   D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, alphaToCoverage);
}

// The defaults are the baseline, so Raster({}) is the reference key. Designated initializers must
// name the fields in the order declared here.
struct RasterParameters {
  std::int32_t depthBias = -25000;
  float depthBiasClamp = 0.0f;
  float slopeScaledDepthBias = 0.0f;
  bool scissor = false;
};

// Clamp and slope-scaled bias are neighbouring floats, so swapping them would still compile; keep
// the order that MakeRasterStateKey takes.
Render::RasterStateKey Raster(const RasterParameters& p) {
  return Render::MakeRasterStateKey(D3D11_FILL_SOLID, D3D11_CULL_NONE, true, p.depthBias, p.depthBiasClamp,
                                    p.slopeScaledDepthBias, true, p.scissor, false, false);
}

// Each side is built by its own call, so equality and hash may depend on nothing but the
// arguments.
TEST(StateKeys, TheSameArgumentsMakeTheSameKey) {
  ExpectSameKey(CrosshairBlend(), CrosshairBlend());
  ExpectSameKey(Render::DSStateKey{true, true, D3D11_COMPARISON_LESS_EQUAL},
                Render::DSStateKey{true, true, D3D11_COMPARISON_LESS_EQUAL});
  ExpectSameKey(Raster({}), Raster({}));
}

// 0.0f == -0.0f is true although the sign bits differ, so the hash has to treat them alike too.
// Each float field is tried separately.
TEST(StateKeys, BothZerosOfAFloatFieldAreOneKey) {
  ExpectSameKey(Raster({.depthBiasClamp = 0.0f}), Raster({.depthBiasClamp = -0.0f}));
  ExpectSameKey(Raster({.slopeScaledDepthBias = 0.0f}), Raster({.slopeScaledDepthBias = -0.0f}));
}

TEST(StateKeys, EachParameterMakesAKeyOfItsOwn) {
  EXPECT_FALSE(CrosshairBlend() == CrosshairBlend(false));
  EXPECT_FALSE(CrosshairBlend() == CrosshairBlend(true, D3D11_BLEND_ONE));
  EXPECT_FALSE(CrosshairBlend() == CrosshairBlend(true, D3D11_BLEND_SRC_ALPHA, true));
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_FALSE((Render::DSStateKey{false, false, D3D11_COMPARISON_NEVER} ==
                Render::DSStateKey{false, false, D3D11_COMPARISON_LESS}))
      << "depth off still keys on its comparison";
  EXPECT_FALSE((Render::DSStateKey{true, true, D3D11_COMPARISON_LESS_EQUAL} ==
                Render::DSStateKey{true, false, D3D11_COMPARISON_LESS_EQUAL}));
  EXPECT_FALSE(Raster({}) == Raster({.depthBias = 0}));
  EXPECT_FALSE(Raster({}) == Raster({.depthBiasClamp = 1.0f}));
  // A fraction is used on purpose: a key that cut the value to an integer would turn 0.5 into 0
  // and match the baseline.
  EXPECT_FALSE(Raster({}) == Raster({.slopeScaledDepthBias = 0.5f}));
  EXPECT_FALSE(Raster({}) == Raster({.scissor = true}));
}

TEST(StateKeys, ABlendKeyFillsOnlyTheFirstTargetAndWritesEveryChannel) {
  const Render::BlendStateKey key = CrosshairBlend();
  const D3D11_RENDER_TARGET_BLEND_DESC& target = key.desc.RenderTarget[0];
  EXPECT_EQ(target.BlendEnable, 1);
  EXPECT_EQ(target.SrcBlend, D3D11_BLEND_SRC_ALPHA);
  EXPECT_EQ(target.DestBlend, D3D11_BLEND_INV_SRC_ALPHA);
  EXPECT_EQ(target.SrcBlendAlpha, D3D11_BLEND_ONE);
  EXPECT_EQ(target.DestBlendAlpha, D3D11_BLEND_INV_SRC_ALPHA);
  EXPECT_EQ(target.BlendOp, D3D11_BLEND_OP_ADD);
  EXPECT_EQ(target.BlendOpAlpha, D3D11_BLEND_OP_ADD);
  // 15 is 1 + 2 + 4 + 8, the write bits of red, green, blue and alpha.
  EXPECT_EQ(target.RenderTargetWriteMask, 15);
  EXPECT_EQ(key.desc.IndependentBlendEnable, 0);
  const D3D11_RENDER_TARGET_BLEND_DESC zero{};
  // Targets 1 to 7 are compared as raw bytes, so they must be zeroed whole. With independent
  // blending off, Direct3D applies target 0 to all of them.
  for (int index = 1; index < 8; ++index)
    EXPECT_EQ(std::memcmp(&key.desc.RenderTarget[index], &zero, sizeof zero), 0) << "target " << index;
  for (const float factor : key.blendFactor) EXPECT_EQ(factor, 1.0f);
}

// One row pairs a key with the depth enable and write mask expected from it; the comparison is
// checked against the key itself.
struct DepthCase {
  const char* name;
  Render::DSStateKey key;
  BOOL depthEnable;
  D3D11_DEPTH_WRITE_MASK writeMask;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const DepthCase& depthCase, std::ostream* out) { *out << depthCase.name; }

class DepthStencilDescription : public testing::TestWithParam<DepthCase> {};

// Windows' Direct3D refuses zeroed stencil operations even with stencil off, and the state then
// falls back to the default silently: every stencil field holds a value it accepts.
TEST_P(DepthStencilDescription, DescribesTheDepthTestWithStencilOffAndValidStencilFields) {
  // The Render:: qualifier is needed, because the unqualified name means the fixture class here.
  const D3D11_DEPTH_STENCIL_DESC desc = Render::DepthStencilDescription(GetParam().key);
  EXPECT_EQ(desc.DepthEnable, GetParam().depthEnable);
  EXPECT_EQ(desc.DepthWriteMask, GetParam().writeMask);
  EXPECT_EQ(desc.DepthFunc, GetParam().key.depthFunc);
  EXPECT_EQ(desc.StencilEnable, 0);
  EXPECT_EQ(desc.StencilReadMask, 0xFF);
  EXPECT_EQ(desc.StencilWriteMask, 0xFF);
  // The braced list copies both faces, so one loop holds front and back to the same values.
  for (const D3D11_DEPTH_STENCILOP_DESC& face : {desc.FrontFace, desc.BackFace}) {
    EXPECT_EQ(face.StencilFailOp, D3D11_STENCIL_OP_KEEP);
    EXPECT_EQ(face.StencilDepthFailOp, D3D11_STENCIL_OP_KEEP);
    EXPECT_EQ(face.StencilPassOp, D3D11_STENCIL_OP_KEEP);
    EXPECT_EQ(face.StencilFunc, D3D11_COMPARISON_ALWAYS);
  }
}

// TestedOnly separates the two flags: with testing on and writing off, the enable is 1 but the
// mask is zero. The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    DepthStates, DepthStencilDescription,
    testing::Values(DepthCase{"TestedAndWritten", {true, true, D3D11_COMPARISON_LESS_EQUAL}, 1,
                              D3D11_DEPTH_WRITE_MASK_ALL},
                    DepthCase{"Off", {false, false, D3D11_COMPARISON_NEVER}, 0, D3D11_DEPTH_WRITE_MASK_ZERO},
                    DepthCase{"TestedOnly", {true, false, D3D11_COMPARISON_GREATER}, 1, D3D11_DEPTH_WRITE_MASK_ZERO}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

}  // namespace
