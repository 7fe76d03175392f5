#pragma once
// A constant buffer rewritten from the CPU. It keeps no context: every call that touches the device
// takes one. Every Direct3D failure here ends the game. Windows only.

#include <cstdint>

#include "render/d3d_context.h"
#include "render/pipeline_stage.h"

namespace Render {

struct CBufferCreateInfo {
  std::uint64_t size = 0;
  // At least `size` bytes.
  const void* initialData = nullptr;
  D3D11_USAGE bufferUsage = D3D11_USAGE_DYNAMIC;
  std::uint32_t cpuAccessFlags = D3D11_CPU_ACCESS_WRITE;
};

class CBuffer {
 public:
  CBuffer(const CBufferCreateInfo& info, const _D3DContext& context);

  // The map discards what the buffer held: a caller writes every byte the shaders read, and keeps
  // offset + byteCount within Size().
  void Update(const void* data, std::uint64_t offset, std::uint64_t byteCount, const _D3DContext& context);
  // Binds to `slot` of the vertex or the pixel stage; any other stage binds nothing.
  void Bind(PipelineStage stage, std::uint8_t slot, const _D3DContext& context);
  std::uint64_t Size() const { return size; }
  D3D11_USAGE Usage() const { return usage; }

 private:
  ComPtr<ID3D11Buffer> buffer;
  D3D11_USAGE usage;
  std::uint64_t size;
};

}  // namespace Render
