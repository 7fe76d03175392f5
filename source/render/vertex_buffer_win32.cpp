/*
 * Creates a vertex buffer and its input layout, lets the CPU fill it between Map and Unmap, and
 * draws it. The constructor makes both objects; after that a caller runs Bind and then Draw.
 * Without a layout both of these return early, so a shader that did not compile costs only its own
 * drawing.
 */
#include "render/vertex_buffer.h"

#include <cassert>

#include "dialogs.h"

namespace Render {

VertexBuffer::VertexBuffer(const VertexBufferCreateInfo& info, const _D3DContext& context)
    : stride(static_cast<std::uint32_t>(info.elementSize)),
      vertexCount(static_cast<std::uint32_t>(info.numElements)),
      topology(info.topology),
      context(context) {
  // 1000 elements of 32 bytes give 32000 bytes. The product is 64-bit but CreateBuffer narrows it,
  // so it must fit in 32 bits.
  CreateBuffer(info.elementSize * info.numElements, info.bufferUsage, info.cpuAccessFlags, info.elementData);
  CreateLayout(info.inputLayout, info.vertexProgram);
}

// The current layout is unbound whoever set it, so another buffer has to Bind again before its
// next Draw.
VertexBuffer::~VertexBuffer() { context.context->IASetInputLayout(nullptr); }

void VertexBuffer::CreateBuffer(std::uint64_t byteWidth, D3D11_USAGE usage, std::uint32_t cpuAccessFlags,
                                const D3D11_SUBRESOURCE_DATA* initialData) {
  D3D11_BUFFER_DESC desc{};
  desc.ByteWidth = static_cast<UINT>(byteWidth);
  desc.Usage = usage;
  desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
  desc.CPUAccessFlags = cpuAccessFlags;
  desc.MiscFlags = 0;
  desc.StructureByteStride = 0;
  if (FAILED(context.device->CreateBuffer(&desc, initialData, buffer.ReleaseAndGetAddressOf())))
    FatalError(L"Tavrune: Failed to create D3D vertex buffer.");
}

void VertexBuffer::CreateLayout(const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements,
                                const std::shared_ptr<Shader>& vertexProgram) {
  // Reset comes before the early return, so a failed program cannot leave the old layout in use.
  layout.Reset();
  if (!vertexProgram || vertexProgram->ByteCode() == nullptr) return;
  ID3DBlob* byteCode = vertexProgram->ByteCode();
  if (FAILED(context.device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
                                               byteCode->GetBufferPointer(), byteCode->GetBufferSize(),
                                               layout.GetAddressOf())))
    FatalError(L"Tavrune: Failed to create input assembler layout.");
}

void VertexBuffer::Bind(std::uint32_t offset) {
  if (!layout) return;
  ID3D11Buffer* const buffers[] = {buffer.Get()};
  context.context->IASetInputLayout(layout.Get());
  // With a stride of 32 and an offset of 64, the draw's vertex 0 is the buffer's third.
  context.context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
  context.context->IASetPrimitiveTopology(topology);
}

void VertexBuffer::Draw() { Draw(vertexCount); }

// Without its own layout a draw would read the vertices through whatever layout is bound.
void VertexBuffer::Draw(std::uint32_t num) {
  assert(num <= vertexCount);
  if (!layout) return;
  context.context->Draw(num, 0);
}

D3D11_MAPPED_SUBRESOURCE& VertexBuffer::Map(D3D11_MAP type) {
  if (FAILED(context.context->Map(buffer.Get(), 0, type, 0, &mappedResource)))
    FatalError(L"Tavrune: Failed to map a D3D vertex buffer.");
  // The next Map overwrites this member, and its data pointer is valid only until Unmap.
  return mappedResource;
}

void VertexBuffer::Unmap() { context.context->Unmap(buffer.Get(), 0); }

}  // namespace Render
