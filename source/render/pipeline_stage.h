#pragma once
// The shader stage a shader is compiled for, or a resource is bound to.

#include <cstdint>

namespace Render {

enum class PipelineStage : std::uint8_t {
  Vertex = 0,
  Pixel = 1,
};

}  // namespace Render
