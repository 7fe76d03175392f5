#pragma once
// Draws any number of coloured line segments through two small dynamic vertex buffers that take turns,
// so that a list of any length costs no allocation. The caller binds the frame's constant buffer
// (register b1) and sets the blend and depth states. Windows only.

#include <array>
#include <memory>
#include <span>

#include "render/d3d_context.h"
#include "render/line.h"
#include "render/shader.h"
#include "render/vertex_buffer.h"

namespace Render {

class LineDrawer {
 public:
  explicit LineDrawer(const _D3DContext& context);

  void Submit(std::span<const Line> lines);
  // Uploads one batch of at most kLinesPerBatch lines into buffer `index` and draws it.
  void DrawBatch(std::uint32_t index, std::span<const Line> batch);

 private:
  std::shared_ptr<Shader> vs;
  std::shared_ptr<Shader> ps;
  std::array<std::unique_ptr<VertexBuffer>, 2> vertexBuffers;
};

}  // namespace Render
