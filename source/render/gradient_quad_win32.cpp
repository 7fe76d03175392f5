/*
 * Turns a pixel rectangle into six coloured vertices and draws them with the line shaders. The
 * setters store truncated integers and mark the rectangle dirty without touching the GPU, so
 * several changes between two draws cost one upload. Draw rebuilds the vertices if needed before
 * it binds anything; the first rebuild creates the vertex buffer and later ones overwrite it.
 */
#include "render/gradient_quad.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/line_layout.h"
#include "render/pixel_units.h"
#include "render/shader_sources.h"

namespace Render {

// No vertex buffer exists yet: `dirty` starts true, so the first Draw makes it. Clamping comes
// before the unsigned cast because a width of -5 would otherwise become 4294967291.
GradientQuad::GradientQuad(const _D3DContext& context, std::int32_t width, std::int32_t height)
    : vs(std::make_shared<Shader>(ShaderCreateInfo(std::string(LineVS), PipelineStage::Vertex, "main", "5_0"), context)),
      ps(std::make_shared<Shader>(ShaderCreateInfo(std::string(LinePS), PipelineStage::Pixel, "main", "5_0"), context)),
      size(static_cast<std::uint32_t>(std::max(width, 0)), static_cast<std::uint32_t>(std::max(height, 0))) {}

void GradientQuad::SetPosition(const glm::vec2& newPosition) {
  position = {ToPixelPosition(newPosition.x), ToPixelPosition(newPosition.y)};
  dirty = true;
}

void GradientQuad::SetSize(const glm::vec2& newSize) {
  size = {ToPixelSize(newSize.x), ToPixelSize(newSize.y)};
  dirty = true;
}

void GradientQuad::Draw(const _D3DContext& context) {
  if (dirty) UpdateVertices(context);
  vs->Use();
  ps->Use();
  vertexBuffer->Bind(0);
  vertexBuffer->Draw();
}

// Two triangles; the colour runs from `startColor` along the edge y to `endColor` along y + h.
void GradientQuad::UpdateVertices(const _D3DContext& context) {
  const float x = static_cast<float>(position.x);
  const float y = static_cast<float>(position.y);
  const float w = static_cast<float>(size.x);
  const float h = static_cast<float>(size.y);
  // Position (10, 20) and size (100, 30) give the triangles (10,20) (10,50) (110,50) and (10,20)
  // (110,50) (110,20); the corners at y = 20 take `startColor`, those at y = 50 `endColor`.
  vertices = {Point({x, y, 0.0f}, startColor),         Point({x, y + h, 0.0f}, endColor),
              Point({x + w, y + h, 0.0f}, endColor),   Point({x, y, 0.0f}, startColor),
              Point({x + w, y + h, 0.0f}, endColor),   Point({x + w, y, 0.0f}, startColor)};
  if (vertexBuffer) {
    // Discarding hands back fresh memory, so draws already queued keep the old vertices; it also
    // loses the old contents, so all six are written again.
    std::memcpy(vertexBuffer->Map(D3D11_MAP_WRITE_DISCARD).pData, vertices.data(), sizeof vertices);
    vertexBuffer->Unmap();
  } else {
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = vertices.data();
    VertexBufferCreateInfo info;
    info.elementSize = sizeof(Point);
    info.numElements = vertices.size();
    info.elementData = &data;
    info.topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
    // Mapping with discard, as later rebuilds do, needs a dynamic buffer with CPU write access.
    info.bufferUsage = D3D11_USAGE_DYNAMIC;
    info.cpuAccessFlags = D3D11_CPU_ACCESS_WRITE;
    info.vertexProgram = vs;
    info.inputLayout = LineInputLayout();
    vertexBuffer = std::make_unique<VertexBuffer>(info, context);
  }
  dirty = false;
}

}  // namespace Render
