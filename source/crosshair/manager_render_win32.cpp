// The manager's Present side on the device: its constant buffers, the line drawer, the world
// crosshair of the kind asked for, and a frame's drawing.
#include <cstdint>

#include <glm/geometric.hpp>

#include "crosshair/kinds.h"
#include "crosshair/manager.h"
#include "frame_timer.h"
#include "render/cbuffer.h"
#include "render/line_drawer.h"
#include "render/state_cache.h"

namespace Crosshair {

// Declared so that they go in the order the device objects must: the line drawer first, then the
// crosshair, then the per-object buffer it shares, then the frame's buffer.
struct Manager::RenderObjects {
  std::shared_ptr<::Render::CBuffer> perFrameBuffer;
  std::shared_ptr<::Render::CBuffer> perObjectBuffer;
  std::unique_ptr<Base> crosshair;
  std::uint8_t currentType = 0;  // the kind `crosshair` was made for
  std::unique_ptr<::Render::LineDrawer> lineDrawer;
};

namespace {

std::unique_ptr<Base> MakeKind(Config::CrosshairType type) {
  if (type == Config::CrosshairType::Dot) return std::make_unique<Dot>();
  return std::make_unique<Skyrim>();
}

}  // namespace

Manager::RenderObjects* Manager::CreateRenderObjects(const ::Render::_D3DContext& context,
                                                     const PerFrameData& perFrame) {
  auto objects = std::make_unique<RenderObjects>();
  const glm::mat4 perObjectData(1.0f);
  ::Render::CBufferCreateInfo perObject;
  perObject.size = sizeof perObjectData;
  perObject.initialData = &perObjectData;
  perObject.bufferUsage = D3D11_USAGE_DYNAMIC;
  perObject.cpuAccessFlags = D3D11_CPU_ACCESS_WRITE;
  objects->perObjectBuffer = std::make_shared<::Render::CBuffer>(perObject, context);
  ::Render::CBufferCreateInfo frame;
  frame.size = sizeof perFrame;
  frame.initialData = &perFrame;
  frame.bufferUsage = D3D11_USAGE_DYNAMIC;
  frame.cpuAccessFlags = D3D11_CPU_ACCESS_WRITE;
  objects->perFrameBuffer = std::make_shared<::Render::CBuffer>(frame, context);
  objects->lineDrawer = std::make_unique<::Render::LineDrawer>(context);
  return objects.release();
}

void Manager::RenderObjectsDeleter::operator()(RenderObjects* objects) const { delete objects; }

// The kind is made, and a replaced one freed, here where it is drawn. The lines are drawn with the
// rasterizer state the frame came with; the world crosshair sets its own.
void Manager::DrawFrame(RenderObjects& objects, ::Render::_D3DContext& context, const glm::vec3& cameraPosition,
                        const std::optional<Config::CrosshairType>& kind) {
  if (kind && (!objects.crosshair || static_cast<std::uint8_t>(*kind) != objects.currentType)) {
    std::unique_ptr<Base> made = MakeKind(*kind);
    made->Create3D(::Render::GetContext(), objects.perObjectBuffer);
    objects.crosshair = std::move(made);
    objects.currentType = static_cast<std::uint8_t>(*kind);
  }

  objects.perFrameBuffer->Update(&perFrameData, 0, sizeof perFrameData, context);
  objects.perFrameBuffer->Bind(::Render::PipelineStage::Vertex, 1, context);
  objects.perFrameBuffer->Bind(::Render::PipelineStage::Pixel, 1, context);
  ::Render::SetDepthState(context, true, true, D3D11_COMPARISON_LESS_EQUAL);
  ::Render::SetBlendState(context, true, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_ALPHA,
                          D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, false);
  if (!drawnFrame.arcLines.empty()) objects.lineDrawer->Submit(drawnFrame.arcLines);

  if (!drawnFrame.drawWorldCrosshair || !objects.crosshair) return;
  Base& crosshair = *objects.crosshair;
  crosshair.SetPosition(drawnFrame.position);
  crosshair.SetRotation(drawnFrame.rotation);
  const std::optional<float> scale =
      GetWorldCrosshairScale(glm::distance(crosshair.GetPosition(), cameraPosition), drawnFrame.hitCharacter);
  if (!scale) return;
  crosshair.SetScale({*scale, *scale, 1.0f});
  crosshair.Render(context, perFrameData.curTime, static_cast<float>(FrameTimer::FrameDelta()),
                   Config::GetCurrentConfig()->worldCrosshairDepthTest);
}

}  // namespace Crosshair
