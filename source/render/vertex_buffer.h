#pragma once
// A vertex buffer with its input layout and primitive topology. Creation and mapping failures end the
// game; a layout needs a vertex shader that compiled, and a buffer left without one draws nothing.
// Windows only.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/d3d_context.h"
#include "render/shader.h"

namespace Render {

struct VertexBufferCreateInfo {
  std::uint64_t elementSize = 0;
  std::uint64_t numElements = 0;
  // The initial contents, or null (dynamic buffers); an immutable buffer needs them.
  const D3D11_SUBRESOURCE_DATA* elementData = nullptr;
  D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
  D3D11_USAGE bufferUsage = D3D11_USAGE_IMMUTABLE;
  std::uint32_t cpuAccessFlags = 0;
  // Its byte code validates the layout.
  std::shared_ptr<Shader> vertexProgram;
  std::vector<D3D11_INPUT_ELEMENT_DESC> inputLayout;
};

class VertexBuffer {
 public:
  VertexBuffer(const VertexBufferCreateInfo& info, const _D3DContext& context);
  // Unbinds the input layout of its context.
  ~VertexBuffer();
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  void CreateBuffer(std::uint64_t byteWidth, D3D11_USAGE usage, std::uint32_t cpuAccessFlags,
                    const D3D11_SUBRESOURCE_DATA* initialData);
  // Replaces the layout. A vertex program that is missing or did not compile leaves the buffer without
  // one.
  void CreateLayout(const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements, const std::shared_ptr<Shader>& vertexProgram);
  bool HasLayout() const { return static_cast<bool>(layout); }
  // Sets the layout, the buffer at slot 0 from `offset` bytes on, and the topology.
  void Bind(std::uint32_t offset);
  void Draw();
  // `num` must not exceed the buffer's vertex count.
  void Draw(std::uint32_t num);
  D3D11_MAPPED_SUBRESOURCE& Map(D3D11_MAP type);
  void Unmap();

 private:
  std::uint32_t stride;
  std::uint32_t vertexCount;
  D3D11_PRIMITIVE_TOPOLOGY topology;
  _D3DContext context;
  ComPtr<ID3D11Buffer> buffer;
  ComPtr<ID3D11InputLayout> layout;
  D3D11_MAPPED_SUBRESOURCE mappedResource{};
};

}  // namespace Render
