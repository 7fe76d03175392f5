#include "crosshair/kinds.h"

#include "crosshair/crosshair_models.h"
#include "dialogs.h"
#include "render/model.h"
#include "render/shader_sources.h"
#include "render/state_cache.h"

namespace Crosshair {

namespace {

// The size a new crosshair has until the manager's first frame scales it by distance.
const glm::vec3 ourSize{10.0f, 10.0f, 1.0f};

// Both faces of the flat model, pulled towards the camera so that it wins against the surface it
// sits on; with the test off it is drawn over everything and leaves the depth buffer as it was.
void DrawMesh(Base& crosshair, ::Render::MeshDrawer& mesh, ::Render::_D3DContext& context, bool depthTest) {
  crosshair.UpdateTransform();
  ::Render::SetRasterState(context, D3D11_FILL_SOLID, D3D11_CULL_NONE, true, -25000, 0.0f, 0.0f, true, false, false,
                         false);
  if (depthTest)
    ::Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
  else
    ::Render::SetDepthState(context, false, false, D3D11_COMPARISON_NEVER);
  mesh.Draw(crosshair.GetTransform());
}

}  // namespace

std::unique_ptr<::Render::MeshDrawer> CreateModelMesh(std::span<const std::uint8_t> model, const std::string& vsSource,
                                                    const std::string& psSource, ::Render::_D3DContext& context,
                                                    const std::shared_ptr<::Render::CBuffer>& perObjectBuffer) {
  ::Render::Model mdl;
  if (!::Render::LoadModel(model.data(), model.size(), mdl)) FatalError(kAssetFailureText);
  const ::Render::ShaderCreateInfo vsCreateInfo(vsSource, ::Render::PipelineStage::Vertex, "main", "5_0");
  const ::Render::ShaderCreateInfo psCreateInfo(psSource, ::Render::PipelineStage::Pixel, "main", "5_0");
  ::Render::MeshCreateInfo meshInfo;
  meshInfo.mesh = &mdl.meshes.front();
  meshInfo.vs = std::make_shared<::Render::Shader>(vsCreateInfo, context);
  meshInfo.ps = std::make_shared<::Render::Shader>(psCreateInfo, context);
  if (!meshInfo.vs->IsValid() || !meshInfo.ps->IsValid()) FatalError(kShaderFailureText);
  return std::make_unique<::Render::MeshDrawer>(meshInfo, perObjectBuffer, context);
}

Dot::~Dot() = default;

void Dot::Create3D(::Render::_D3DContext& context, std::shared_ptr<::Render::CBuffer>& buffer) {
  perObjectBuffer = buffer;
  mesh = CreateModelMesh(DotModel, std::string(::Render::MeshVS), std::string(::Render::MeshPS), context,
                         perObjectBuffer);
  SetScale(ourSize);
}

void Dot::Render(::Render::_D3DContext& context, float, float, bool depthTest) {
  DrawMesh(*this, *mesh, context, depthTest);
}

Skyrim::~Skyrim() = default;

void Skyrim::Create3D(::Render::_D3DContext& context, std::shared_ptr<::Render::CBuffer>& buffer) {
  perObjectBuffer = buffer;
  mesh = CreateModelMesh(SkyrimModel, std::string(::Render::MeshVS), std::string(::Render::MeshPS), context,
                         perObjectBuffer);
  SetScale(ourSize);
}

void Skyrim::Render(::Render::_D3DContext& context, float, float, bool depthTest) {
  DrawMesh(*this, *mesh, context, depthTest);
}

}  // namespace Crosshair
