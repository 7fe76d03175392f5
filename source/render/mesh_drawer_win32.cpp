/*
 * Uploads a mesh once at construction and afterwards changes only the matrix: each Draw writes it
 * into the shared per-object buffer, binds that to vertex slot 0 and draws the whole mesh.
 * SetPrograms swaps the shaders and keeps the vertices.
 */
#include "render/mesh_drawer.h"

#include <cassert>
#include <vector>

namespace Render {

namespace {

// `Render::Model::Vertex`: position, texture coordinate, normal, colour.
std::vector<D3D11_INPUT_ELEMENT_DESC> MeshInputLayout() {
  // The appended offsets come out as 0, 12, 20 and 32, which must stay those of `Model::Vertex`; a
  // change to its fields has to be made here too.
  return {
      {"POS", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"UV", 0, DXGI_FORMAT_R32G32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
}

}  // namespace

MeshDrawer::MeshDrawer(const MeshCreateInfo& info, std::shared_ptr<CBuffer> perObjectBuffer,
                       const _D3DContext& context)
    : vs(info.vs), ps(info.ps) {
  // Both checks read the parameter, so they must precede the move that empties it.
  assert(perObjectBuffer->Size() == sizeof(glm::mat4));
  assert(perObjectBuffer->Usage() == D3D11_USAGE_DYNAMIC);
  this->perObjectBuffer = std::move(perObjectBuffer);
  D3D11_SUBRESOURCE_DATA vertices{};
  vertices.pSysMem = info.mesh->vertices.data();
  vertices.SysMemPitch = 0;
  vertices.SysMemSlicePitch = 0;
  VertexBufferCreateInfo bufferInfo;
  bufferInfo.elementSize = sizeof(Model::Vertex);
  bufferInfo.numElements = info.mesh->vertices.size();
  bufferInfo.elementData = &vertices;
  bufferInfo.topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
  // An immutable buffer can't be written after creation, so the vertices have to be supplied now.
  bufferInfo.bufferUsage = D3D11_USAGE_IMMUTABLE;
  bufferInfo.cpuAccessFlags = 0;
  bufferInfo.vertexProgram = vs;
  bufferInfo.inputLayout = MeshInputLayout();
  vertexBuffer = std::make_unique<VertexBuffer>(bufferInfo, context);
  this->context = context;
}

void MeshDrawer::Draw(const glm::mat4& model) {
  // Written on every draw, since another user of the shared buffer may have left its own matrix
  // there.
  perObjectBuffer->Update(&model, 0, sizeof model, context);
  perObjectBuffer->Bind(PipelineStage::Vertex, 0, context);
  vs->Use();
  ps->Use();
  vertexBuffer->Bind(0);
  vertexBuffer->Draw();
}

void MeshDrawer::SetPrograms(std::shared_ptr<Shader> newVs, std::shared_ptr<Shader> newPs) {
  // The layout is tied to a vertex shader's input signature, so it is rebuilt for the new one,
  // while `newVs` still holds it.
  vertexBuffer->CreateLayout(MeshInputLayout(), newVs);
  vs = std::move(newVs);
  ps = std::move(newPs);
}

}  // namespace Render
