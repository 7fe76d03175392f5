/*
 * Owns one Direct3D 11 constant buffer of fixed size, refilled by mapping and bound per stage; a
 * refill reaches stages already bound without binding again.
 */
#include "render/cbuffer.h"

#include <cstring>

#include "dialogs.h"

namespace Render {

CBuffer::CBuffer(const CBufferCreateInfo& info, const _D3DContext& context)
    : usage(info.bufferUsage), size(info.size) {
  D3D11_BUFFER_DESC desc{};
  // Direct3D takes only multiples of 16 here: a size of 20 fails the creation below, 32 meets the
  // rule.
  desc.ByteWidth = static_cast<UINT>(info.size);
  desc.Usage = info.bufferUsage;
  desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  desc.CPUAccessFlags = info.cpuAccessFlags;
  desc.MiscFlags = 0;
  desc.StructureByteStride = 0;
  D3D11_SUBRESOURCE_DATA data{};
  data.pSysMem = info.initialData;
  data.SysMemPitch = 0;
  data.SysMemSlicePitch = 0;
  if (FAILED(context.device->CreateBuffer(&desc, info.initialData != nullptr ? &data : nullptr,
                                          buffer.GetAddressOf())))
    FatalError(L"Tavrune: Failed to create D3D cbuffer.");
}

void CBuffer::Update(const void* data, std::uint64_t offset, std::uint64_t byteCount, const _D3DContext& context) {
  D3D11_MAPPED_SUBRESOURCE mappedBuffer{};
  // A discard map needs dynamic usage and CPU write access, so a buffer created without them ends
  // the game here.
  if (FAILED(context.context->Map(buffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mappedBuffer)))
    FatalError(L"Tavrune: Failed to map cbuffer resource.");
  // The offset moves only the destination: offset 16 with 64 bytes fills bytes 16 to 79 from the
  // start of `data`.
  std::memcpy(static_cast<std::uint8_t*>(mappedBuffer.pData) + offset, data, byteCount);
  context.context->Unmap(buffer.Get(), 0);
}

void CBuffer::Bind(PipelineStage stage, std::uint8_t slot, const _D3DContext& context) {
  ID3D11Buffer* const buffers[] = {buffer.Get()};
  switch (stage) {
    case PipelineStage::Vertex:
      // Replaces this one slot; the stage's other slots keep their buffers.
      context.context->VSSetConstantBuffers(slot, 1, buffers);
      return;
    case PipelineStage::Pixel:
      context.context->PSSetConstantBuffers(slot, 1, buffers);
      return;
  }
}

}  // namespace Render
