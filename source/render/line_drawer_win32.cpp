/*
 * Creates two equal dynamic vertex buffers up front and streams line lists through them. Submit
 * binds the shaders once and lets ForEachLineBatch choose the buffer for each batch; DrawBatch
 * then maps, fills and draws it. DrawBatch binds no shaders itself, so a direct caller must have
 * done so.
 */
#include "render/line_drawer.h"

#include <cstring>

#include "render/line_layout.h"
#include "render/shader_sources.h"

namespace Render {

LineDrawer::LineDrawer(const _D3DContext& context)
    : vs(std::make_shared<Shader>(ShaderCreateInfo(std::string(LineVS), PipelineStage::Vertex, "main", "5_0"), context)),
      ps(std::make_shared<Shader>(ShaderCreateInfo(std::string(LinePS), PipelineStage::Pixel, "main", "5_0"), context)) {
  VertexBufferCreateInfo info;
  info.elementSize = sizeof(Point);
  info.numElements = 2 * kLinesPerBatch;
  info.elementData = nullptr;
  info.topology = D3D11_PRIMITIVE_TOPOLOGY_LINELIST;
  info.bufferUsage = D3D11_USAGE_DYNAMIC;
  info.cpuAccessFlags = D3D11_CPU_ACCESS_WRITE;
  info.vertexProgram = vs;
  info.inputLayout = LineInputLayout();
  for (std::unique_ptr<VertexBuffer>& buffer : vertexBuffers) buffer = std::make_unique<VertexBuffer>(info, context);
}

void LineDrawer::Submit(std::span<const Line> lines) {
  vs->Use();
  ps->Use();
  // 65 lines become 64 through buffer 0 and one through buffer 1; an empty list draws nothing.
  ForEachLineBatch(lines, [this](std::uint32_t index, std::span<const Line> batch) { DrawBatch(index, batch); });
}

void LineDrawer::DrawBatch(std::uint32_t index, std::span<const Line> batch) {
  VertexBuffer& buffer = *vertexBuffers[index];
  std::memcpy(buffer.Map(D3D11_MAP_WRITE_DISCARD).pData, batch.data(), batch.size_bytes());
  buffer.Unmap();
  buffer.Bind(0);
  // The vertex count follows the batch, not the buffer: after a discard, whatever lies beyond the
  // copied lines is undefined and must not be drawn.
  buffer.Draw(static_cast<std::uint32_t>(2 * batch.size()));
}

}  // namespace Render
