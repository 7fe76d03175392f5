// A frame of the Present hook with a callback that draws an arc's worth of lines and a crosshair mesh,
// as the crosshair manager does, allocates nothing once its states exist.
#include <gtest/gtest.h>

#include <vector>

#include "allocation/allocation_counter.h"
#include "crosshair/crosshair_models.h"
#include "render/line_drawer.h"
#include "render/mesh_drawer.h"
#include "render/model.h"
#include "render/shader_sources.h"
#include "unit/render/drawing_fixture.h"

namespace {

using test::DrawingTest;

TEST_F(DrawingTest, AFrameThatDrawsLinesAndAMeshAllocatesNothing) {
  Render::Model model;
  ASSERT_TRUE(Render::LoadModel(Crosshair::DotModel.data(), Crosshair::DotModel.size(), model));
  Render::MeshCreateInfo info;
  info.mesh = &model.meshes.front();
  info.vs = std::make_shared<Render::Shader>(
      Render::ShaderCreateInfo(std::string(Render::MeshVS), Render::PipelineStage::Vertex, "main", "5_0"),
      Render::GetContext());
  info.ps = std::make_shared<Render::Shader>(
      Render::ShaderCreateInfo(std::string(Render::MeshPS), Render::PipelineStage::Pixel, "main", "5_0"),
      Render::GetContext());
  Render::MeshDrawer mesh(info, PerObjectBuffer(), Render::GetContext());
  Render::LineDrawer lines(Render::GetContext());
  const std::vector<Render::Line> arc(129, Render::Line{{{0, 0, 0}, {1, 1, 1, 1}}, {{100, 100, 0}, {1, 1, 1, 1}}});
  frame = [&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    lines.Submit(arc);
    SetCrosshairRasterState(context);
    Render::SetDepthState(context, false, false, D3D11_COMPARISON_NEVER);
    mesh.Draw(glm::mat4(100.0f));
  };
  direct3d.Frame();
  const std::int64_t before = allocation::Allocations();
  for (int frames = 0; frames < 10; ++frames) direct3d.Frame();
  EXPECT_EQ(allocation::Allocations() - before, 0);
}

}  // namespace
