// A frame of the Present hook with a callback that draws an arc's worth of lines and a crosshair mesh,
// as the crosshair manager does, allocates nothing once its states exist.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "allocation/allocation_counter.h"
#include "render/line_drawer.h"
#include "render/mesh_drawer.h"
#include "unit/render/drawing_fixture.h"

namespace {

using test::DrawingTest;

TEST_F(DrawingTest, AFrameThatDrawsLinesAndAMeshAllocatesNothing) {
  const std::unique_ptr<Render::MeshDrawer> mesh = DotMesh();
  Render::LineDrawer lines(Render::GetContext());
  const std::vector<Render::Line> arc(129, Render::Line{{{0, 0, 0}, {1, 1, 1, 1}}, {{100, 100, 0}, {1, 1, 1, 1}}});
  frame = [&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    lines.Submit(arc);
    SetCrosshairRasterState(context);
    Render::SetDepthState(context, false, false, D3D11_COMPARISON_NEVER);
    mesh->Draw(glm::mat4(100.0f));
  };
  direct3d.Frame();
  const std::int64_t before = allocation::Allocations();
  for (int frames = 0; frames < 10; ++frames) direct3d.Frame();
  EXPECT_EQ(allocation::Allocations() - before, 0);
}

}  // namespace
