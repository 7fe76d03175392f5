#pragma once
// An axis-aligned rectangle in the XY plane whose colour runs from one edge to the opposite one,
// drawn through the line shaders: its corners go through whatever frame matrix is bound at register
// b1. The vertices are rebuilt only after the rectangle changed. Windows only.

#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/d3d_context.h"
#include "render/line.h"
#include "render/shader.h"
#include "render/vertex_buffer.h"

namespace Render {

class GradientQuad {
 public:
  // A negative width or height is an empty one.
  GradientQuad(const _D3DContext& context, std::int32_t width, std::int32_t height);

  // Both truncate toward zero (see pixel_units.h).
  void SetPosition(const glm::vec2& position);
  void SetSize(const glm::vec2& size);
  void Draw(const _D3DContext& context);
  void UpdateVertices(const _D3DContext& context);

 private:
  bool dirty = true;
  glm::vec4 startColor{0.05f, 0.05f, 0.05f, 0.7f};
  glm::vec4 endColor{0.1f, 0.1f, 0.1f, 0.7f};
  std::shared_ptr<Shader> vs;
  std::shared_ptr<Shader> ps;
  std::array<Point, 6> vertices;
  std::unique_ptr<VertexBuffer> vertexBuffer;
  glm::uvec2 size;
  glm::ivec2 position{0, 0};
};

}  // namespace Render
