#pragma once
// One model mesh in an immutable vertex buffer, drawn with a model matrix through the per-object
// constant buffer (register b0) that it shares with its owner. The caller binds the frame's constant
// buffer (register b1) and sets the blend, depth and rasterizer states. Windows only.

#include <memory>

#include <glm/mat4x4.hpp>

#include "render/cbuffer.h"
#include "render/d3d_context.h"
#include "render/model.h"
#include "render/shader.h"
#include "render/vertex_buffer.h"

namespace Render {

struct MeshCreateInfo {
  const Model::Mesh* mesh = nullptr;
  std::shared_ptr<Shader> vs;
  std::shared_ptr<Shader> ps;
};

class MeshDrawer {
 public:
  // The per-object buffer holds one matrix (64 bytes) and is dynamic. The vertices are copied: the
  // model may be released afterwards.
  MeshDrawer(const MeshCreateInfo& info, std::shared_ptr<CBuffer> perObjectBuffer, const _D3DContext& context);

  void Draw(const glm::mat4& model);
  void SetPrograms(std::shared_ptr<Shader> vs, std::shared_ptr<Shader> ps);

 private:
  _D3DContext context;
  std::unique_ptr<VertexBuffer> vertexBuffer;
  std::shared_ptr<CBuffer> perObjectBuffer;
  std::shared_ptr<Shader> vs;
  std::shared_ptr<Shader> ps;
};

}  // namespace Render
