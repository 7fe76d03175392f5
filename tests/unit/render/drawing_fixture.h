#pragma once
// Drawing into the game's frame on the real device, with rendering up: the frame's constant buffers
// as the crosshair manager has them, its states, a matrix that maps pixel coordinates onto the
// target, and the frame read back as the game was about to present it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include <glm/mat4x4.hpp>

#include "crosshair/crosshair_models.h"
#include "crosshair/kinds.h"
#include "render/cbuffer.h"
#include "render/mesh_drawer.h"
#include "render/shader_sources.h"
#include "render/state_cache.h"
#include "unit/render/present_fixture.h"

namespace test {

// The game's clear colour (0.25, 0.5, 0.75, 1) on the 8-bit target.
inline const sim::Pixel kGameClearPixel{64, 128, 191, 255};

inline testing::AssertionResult PixelNear(const char* actualText, const char* expectedText, const char*,
                                          const sim::Pixel& actual, const sim::Pixel& expected, int tolerance) {
  for (std::size_t channel = 0; channel < 4; ++channel) {
    if (std::abs(int{actual[channel]} - int{expected[channel]}) > tolerance) {
      std::ostringstream text;
      const auto print = [&text](const sim::Pixel& pixel) {
        text << '(' << int{pixel[0]} << ", " << int{pixel[1]} << ", " << int{pixel[2]} << ", " << int{pixel[3]} << ')';
      };
      text << actualText << " = ";
      print(actual);
      text << ", expected " << expectedText << " = ";
      print(expected);
      text << " within " << tolerance;
      return testing::AssertionFailure() << text.str();
    }
  }
  return testing::AssertionSuccess();
}

// Pixel (x, y), y downwards, at depth z onto the whole target.
inline glm::mat4 PixelMatrix() {
  glm::mat4 matrix(1.0f);
  matrix[0][0] = 2.0f / static_cast<float>(sim::GameDirect3D::kWidth);
  matrix[1][1] = -2.0f / static_cast<float>(sim::GameDirect3D::kHeight);
  matrix[3][0] = -1.0f;
  matrix[3][1] = 1.0f;
  return matrix;
}

class DrawingTest : public PresentTest {
 protected:
  void SetUp() override {
    StartRendering();
    Render::CBufferCreateInfo perFrame;
    perFrame.size = sizeof perFrameData;
    perFrame.initialData = &perFrameData;
    perFrameBuffer = std::make_shared<Render::CBuffer>(perFrame, Render::GetContext());
  }

  // One frame of the game, with `draw` as the plugin's callback; the frame as the game presents it.
  const sim::Image& DrawFrame(const std::function<void(Render::_D3DContext&)>& draw) {
    frame = draw;
    direct3d.Frame(true);
    frame = nullptr;
    return direct3d.CapturedFrame();
  }

  // The per-frame constants at register b1 of both stages.
  void SetFrameMatrix(Render::_D3DContext& context, const glm::mat4& projView) {
    perFrameData.matProjView = projView;
    perFrameBuffer->Update(&perFrameData, 0, sizeof perFrameData, context);
    perFrameBuffer->Bind(Render::PipelineStage::Vertex, 1, context);
    perFrameBuffer->Bind(Render::PipelineStage::Pixel, 1, context);
  }

  // The crosshair manager's depth test and alpha blend.
  static void SetCrosshairStates(Render::_D3DContext& context) {
    Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
    Render::SetBlendState(context, true, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_ALPHA,
                          D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, false);
  }

  // A 3D crosshair's rasterizer state: both faces, pulled towards the camera.
  static void SetCrosshairRasterState(Render::_D3DContext& context) {
    Render::SetRasterState(context, D3D11_FILL_SOLID, D3D11_CULL_NONE, true, -25000, 0.0f, 0.0f, true, false, false,
                           false);
  }

  // A per-object buffer as the crosshair manager makes it: one dynamic matrix.
  static std::shared_ptr<Render::CBuffer> PerObjectBuffer() {
    const glm::mat4 identity(1.0f);
    Render::CBufferCreateInfo info;
    info.size = sizeof identity;
    info.initialData = &identity;
    return std::make_shared<Render::CBuffer>(info, Render::GetContext());
  }

  // The dot crosshair's mesh as the crosshair manager makes it.
  static std::unique_ptr<Render::MeshDrawer> DotMesh() {
    return Crosshair::CreateModelMesh(Crosshair::DotModel, std::string(Render::MeshVS), std::string(Render::MeshPS),
                                      Render::GetContext(), PerObjectBuffer());
  }

  struct PerFrameData {
    glm::mat4 matProjView{1.0f};
    float curTime = 0.0f;
    float filler[3] = {};
  };
  static_assert(sizeof(PerFrameData) == 80);

  PerFrameData perFrameData;
  std::shared_ptr<Render::CBuffer> perFrameBuffer;
};

}  // namespace test

#define EXPECT_PIXEL_NEAR(actual, expected, tolerance) EXPECT_PRED_FORMAT3(test::PixelNear, actual, expected, tolerance)
