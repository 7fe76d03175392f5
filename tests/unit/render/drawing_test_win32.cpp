// What the plugin draws inside the game's frame, read back from the game's target: lines, the dot
// crosshair through the mesh drawer, the depth test, a render target and the gradient quad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "render/cbuffer.h"
#include "render/gradient_quad.h"
#include "render/line_drawer.h"
#include "render/mesh_drawer.h"
#include "render/state_cache.h"
#include "render/texture2d.h"
#include "render/view_projection.h"
#include "unit/render/drawing_fixture.h"

namespace {

using test::DrawingTest;
using Pixel = sim::Pixel;

constexpr float kWidth = static_cast<float>(sim::GameDirect3D::kWidth);
constexpr float kHeight = static_cast<float>(sim::GameDirect3D::kHeight);

// The row (from the top) and column a point of the world lands on, by the frame's matrix.
glm::vec2 ScreenPoint(const glm::mat4& projView, const glm::vec3& renderPoint) {
  const glm::vec4 clip = projView * glm::vec4(renderPoint, 1.0f);
  return {(clip.x / clip.w + 1.0f) / 2.0f * kWidth, (1.0f - clip.y / clip.w) / 2.0f * kHeight};
}

// The first row of `column` whose pixel is not the game's clear colour, from `from` down.
int FirstDrawnRow(const sim::Image& image, int column, int from = 0) {
  for (int row = from; row < static_cast<int>(image.height); ++row)
    if (image.At(column, row) != test::kGameClearPixel) return row;
  return -1;
}

// Two lines in the world before a camera at the game's origin, seen through the frame's view and
// projection: each lands on the row the matrices give it, in its colours.
TEST_F(DrawingTest, LinesLandOnTheRowsTheMatricesPutThemOnInTheirColours) {
  GameFrustum frustum{};
  frustum.nearPlane = 15.0f;
  frustum.farPlane = 10000.0f;
  const glm::mat4 projView =
      Render::GetProjectionMatrix(frustum) * Render::GetViewMatrix({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
  const glm::vec4 red{1, 0, 0, 1};
  const glm::vec4 blue{0, 0, 1, 1};
  const glm::vec4 green{0, 1, 0, 1};
  // 20 game units ahead, in front of the game's depth buffer.
  const std::vector<Render::Line> lines{
      {{Render::ToRenderSpace({-12, 20, 4}), green}, {Render::ToRenderSpace({12, 20, 4}), green}},
      {{Render::ToRenderSpace({-12, 20, -5}), red}, {Render::ToRenderSpace({12, 20, -5}), blue}},
  };
  Render::LineDrawer drawer(Render::GetContext());
  const sim::Image image = DrawFrame([&](Render::_D3DContext& context) {
    SetFrameMatrix(context, projView);
    SetCrosshairStates(context);
    drawer.Submit(lines);
  });
  const int column = static_cast<int>(kWidth / 2);
  for (const Render::Line& line : lines) {
    const glm::vec2 start = ScreenPoint(projView, glm::vec3(line.start.pos));
    EXPECT_NEAR(FirstDrawnRow(image, column, static_cast<int>(start.y) - 4), std::floor(start.y), 1.0);
  }
  const int topRow = FirstDrawnRow(image, column);
  EXPECT_PIXEL_NEAR(image.At(column, topRow), (Pixel{0, 255, 0, 255}), 1);
  const int bottomRow = FirstDrawnRow(image, column, topRow + 2);
  const glm::vec2 left = ScreenPoint(projView, glm::vec3(lines[1].start.pos));
  const glm::vec2 right = ScreenPoint(projView, glm::vec3(lines[1].end.pos));
  const Pixel nearStart = image.At(static_cast<int>(left.x) + 2, bottomRow);
  const Pixel nearEnd = image.At(static_cast<int>(right.x) - 2, bottomRow);
  EXPECT_GT(nearStart[0], 200) << "red at the start";
  EXPECT_LT(nearStart[2], 55);
  EXPECT_GT(nearEnd[2], 200) << "blue at the end";
  EXPECT_LT(nearEnd[0], 55);
  const Pixel middle = image.At(column, bottomRow);
  EXPECT_NEAR(middle[0], 128, 12) << "halfway between";
  EXPECT_NEAR(middle[2], 128, 12);
}

// Three batches through the two buffers: the third maps buffer 0 again after the first was drawn
// from it. Each line has a colour of its own, so a lost or overwritten batch shows.
TEST_F(DrawingTest, EveryLineOfThreeBatchesAppearsInItsOwnColour) {
  constexpr int kLines = 129;
  std::vector<Render::Line> lines;
  for (int index = 0; index < kLines; ++index) {
    const float x = 10.0f + static_cast<float>(index) + 0.5f;
    const glm::vec4 color{1.0f, static_cast<float>(index + 1) / 255.0f, 0.0f, 1.0f};
    lines.push_back({{{x, 10.0f, 0.0f}, color}, {{x, 110.0f, 0.0f}, color}});
  }
  Render::LineDrawer drawer(Render::GetContext());
  const sim::Image image = DrawFrame([&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    drawer.Submit(lines);
  });
  for (int index = 0; index < kLines; ++index)
    EXPECT_PIXEL_NEAR(image.At(10 + index, 60), (Pixel{255, static_cast<std::uint8_t>(index + 1), 0, 255}), 0)
        << "line " << index;
  EXPECT_EQ(image.At(9, 60), test::kGameClearPixel);
  EXPECT_EQ(image.At(10 + kLines, 60), test::kGameClearPixel);
}

// A batch never goes into the buffer the batch before it was drawn from: the device shows which buffer
// each batch filled, by the buffer bound for a list's last batch and by what the two buffers hold.
TEST_F(DrawingTest, BatchesTakeTurnsInTheTwoBuffers) {
  std::vector<Render::Line> lines;
  for (int index = 0; index < 129; ++index) {
    const float x = static_cast<float>(index);
    const glm::vec4 color{1.0f, static_cast<float>(index) / 255.0f, 0.0f, 1.0f};
    lines.push_back({{{x, 10.0f, 0.0f}, color}, {{x, 110.0f, 0.0f}, color}});
  }
  Render::LineDrawer drawer(Render::GetContext());
  const auto bound = [](Render::_D3DContext& context) {
    sim::ComPtr<ID3D11Buffer> buffer;
    UINT stride = 0;
    UINT offset = 0;
    context.context->IAGetVertexBuffers(0, 1, buffer.GetAddressOf(), &stride, &offset);
    return buffer;
  };
  sim::ComPtr<ID3D11Buffer> secondBatches;
  sim::ComPtr<ID3D11Buffer> thirdBatches;
  DrawFrame([&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    drawer.Submit(std::span(lines).first(65));
    secondBatches = bound(context);
    drawer.Submit(lines);
    thirdBatches = bound(context);
  });
  ASSERT_TRUE(secondBatches);
  ASSERT_TRUE(thirdBatches);
  EXPECT_NE(thirdBatches.Get(), secondBatches.Get()) << "the third batch in the first batch's buffer, not the second's";
  const auto holds = [](const std::vector<std::uint8_t>& bytes, std::span<const Render::Line> batch) {
    return bytes.size() >= batch.size_bytes() && std::memcmp(bytes.data(), batch.data(), batch.size_bytes()) == 0;
  };
  EXPECT_TRUE(holds(direct3d.Read(secondBatches.Get()), std::span(lines).subspan(64, 64))) << "the second batch";
  EXPECT_TRUE(holds(direct3d.Read(thirdBatches.Get()), std::span(lines).subspan(128, 1))) << "the third batch";
}

TEST_F(DrawingTest, AnEmptyLineListDrawsNothing) {
  Render::LineDrawer drawer(Render::GetContext());
  const sim::Image image = DrawFrame([&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    drawer.Submit({});
  });
  for (const Pixel& pixel : image.pixels) ASSERT_EQ(pixel, test::kGameClearPixel);
}

// The dot crosshair over the game's clear colour, with the crosshair manager's blend: source alpha
// over the game's colour.
class DotCrosshair : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    drawer = DotMesh();
  }

  // The dot's ring (radius 0.1396) 30 pixels across its radius, centred on `centre` at depth `depth`.
  static glm::mat4 Placed(const glm::vec2& centre, float depth = 0.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, depth)), glm::vec3(30.0f / 0.1396f));
  }

  // One channel of `source` with alpha `alpha` over the game's clear colour, both on the 0 to 255 scale.
  static int Blended(int source, int alpha, int game) { return (source * alpha + game * (255 - alpha) + 127) / 255; }

  static Pixel BlendedOverTheGame(int source, int alpha) {
    const Pixel& game = test::kGameClearPixel;
    return {static_cast<std::uint8_t>(Blended(source, alpha, game[0])),
            static_cast<std::uint8_t>(Blended(source, alpha, game[1])),
            static_cast<std::uint8_t>(Blended(source, alpha, game[2])), 255};
  }

  std::unique_ptr<Render::MeshDrawer> drawer;
};

TEST_F(DotCrosshair, ShowsItsBlendedDiscAndRingAndMovesWithTheModelMatrix) {
  const Pixel disc = BlendedOverTheGame(178, 179);
  const Pixel ring = BlendedOverTheGame(0, 76);
  for (const glm::vec2 centre : {glm::vec2(50, 60), glm::vec2(110, 45)}) {
    const sim::Image image = DrawFrame([&](Render::_D3DContext& context) {
      SetFrameMatrix(context, test::PixelMatrix());
      SetCrosshairStates(context);
      SetCrosshairRasterState(context);
      drawer->Draw(Placed(centre));
    });
    const int x = static_cast<int>(centre.x);
    const int y = static_cast<int>(centre.y);
    EXPECT_PIXEL_NEAR(image.At(x, y), disc, 2) << "centre";
    EXPECT_PIXEL_NEAR(image.At(x + 5, y - 3), disc, 2) << "inside the disc";
    EXPECT_PIXEL_NEAR(image.At(x + 21, y), ring, 2) << "ring";
    EXPECT_PIXEL_NEAR(image.At(x, y - 21), ring, 2) << "ring";
    EXPECT_EQ(image.At(x + 34, y), test::kGameClearPixel) << "outside";
    const int otherX = centre.x < 80 ? 110 : 50;
    const int otherY = centre.x < 80 ? 45 : 60;
    EXPECT_EQ(image.At(otherX, otherY), test::kGameClearPixel) << "nothing where the other frame drew";
  }
}

struct DepthCase {
  const char* name;
  bool depthTest;
  float depth;
  bool visible;
};
void PrintTo(const DepthCase& depthCase, std::ostream* out) { *out << depthCase.name; }

class DotCrosshairDepth : public DotCrosshair, public testing::WithParamInterface<DepthCase> {};

// The game's depth buffer holds 0.5: with the test on the dot hides behind it, with it off it shows.
TEST_P(DotCrosshairDepth, FollowsTheDepthStateOfTheCrosshair) {
  const sim::Image image = DrawFrame([&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    SetCrosshairRasterState(context);
    if (GetParam().depthTest)
      Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
    else
      Render::SetDepthState(context, false, false, D3D11_COMPARISON_NEVER);
    drawer->Draw(Placed({80, 60}, GetParam().depth));
  });
  if (GetParam().visible)
    EXPECT_PIXEL_NEAR(image.At(80, 60), BlendedOverTheGame(178, 179), 2);
  else
    EXPECT_EQ(image.At(80, 60), test::kGameClearPixel);
}

INSTANTIATE_TEST_SUITE_P(States, DotCrosshairDepth,
                         testing::Values(DepthCase{"TestedInFront", true, 0.3f, true},
                                         DepthCase{"TestedBehind", true, 0.7f, false},
                                         DepthCase{"UntestedBehind", false, 0.7f, true}),
                         [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// The quad into a texture of the plugin's own, with the game's depth buffer: its colour runs from the
// start colour along its top edge to the end colour along its bottom edge.
TEST_F(DrawingTest, TheGradientQuadDrawsIntoARenderTarget) {
  Render::Texture2DCreateInfo textureInfo;
  textureInfo.width = sim::GameDirect3D::kWidth;
  textureInfo.height = sim::GameDirect3D::kHeight;
  textureInfo.mipLevels = 1;
  textureInfo.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  textureInfo.bindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  const auto texture = std::make_shared<Render::Texture2D>(Render::GetContext(), textureInfo);
  Render::RenderTargetCreateInfo targetInfo;
  targetInfo.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  targetInfo.texture = texture;
  Render::RenderTarget target(Render::GetContext(), targetInfo);
  Render::GradientQuad quad(Render::GetContext(), 0, 0);
  quad.SetPosition({10.9f, 20.2f});
  quad.SetSize({30.7f, 41.5f});
  const sim::Image frameImage = DrawFrame([&](Render::_D3DContext& context) {
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    target.Clear(context, black);
    target.SetTarget(context);
    SetFrameMatrix(context, test::PixelMatrix());
    Render::SetBlendState(context, false, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE, D3D11_BLEND_ZERO,
                          D3D11_BLEND_ONE, D3D11_BLEND_ZERO, false);
    Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
    SetCrosshairRasterState(context);
    quad.Draw(context);
  });
  for (const Pixel& pixel : frameImage.pixels) ASSERT_EQ(pixel, test::kGameClearPixel) << "the game's target untouched";
  const sim::Image image = direct3d.Read(texture->GetTexture().Get());
  // (10, 20) to (40, 61).
  EXPECT_PIXEL_NEAR(image.At(11, 20), (Pixel{13, 13, 13, 179}), 1) << "top edge: the start colour";
  EXPECT_PIXEL_NEAR(image.At(38, 60), (Pixel{26, 26, 26, 179}), 1) << "bottom edge: the end colour";
  EXPECT_PIXEL_NEAR(image.At(25, 40), (Pixel{19, 19, 19, 179}), 1) << "halfway";
  for (const auto& [x, y] : {std::pair{9, 30}, std::pair{40, 30}, std::pair{25, 19}, std::pair{25, 61}})
    EXPECT_PIXEL_NEAR(image.At(x, y), (Pixel{0, 0, 0, 255}), 0) << "outside, at " << x << ", " << y;
}

TEST_F(DrawingTest, ARenderTargetsShaderViewCoversItsMostDetailedMipLevel) {
  Render::Texture2DCreateInfo textureInfo;
  textureInfo.width = 64;
  textureInfo.height = 64;
  textureInfo.mipLevels = 3;
  textureInfo.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  textureInfo.bindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  Render::RenderTargetCreateInfo targetInfo;
  targetInfo.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  targetInfo.mipSlice = 1;
  targetInfo.texture = std::make_shared<Render::Texture2D>(Render::GetContext(), textureInfo);
  EXPECT_FALSE(targetInfo.texture->HasSampler());
  Render::RenderTarget target(Render::GetContext(), targetInfo);
  D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
  target.GetSRV()->View()->GetDesc(&desc);
  EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2D);
  EXPECT_EQ(desc.Texture2D.MostDetailedMip, 0u);
  EXPECT_EQ(desc.Texture2D.MipLevels, 1u);
  const Render::Texture2D wrapped(Render::GetContext(), targetInfo.texture->GetTexture(), textureInfo);
  EXPECT_TRUE(wrapped.HasSampler()) << "a wrapped texture always has its sampler";
}

}  // namespace
