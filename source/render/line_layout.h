#pragma once
// The input layout of `Render::Point` vertices, shared by the line drawer and the gradient quad:
// position and colour, four floats each. Windows only.

#include <vector>

#include "render/direct3d.h"

namespace Render {

inline std::vector<D3D11_INPUT_ELEMENT_DESC> LineInputLayout() {
  return {
      {"POS", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COL", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
}

}  // namespace Render
