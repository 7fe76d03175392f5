#pragma once
// The two world crosshair kinds: the dot and the game-style crosshair. They differ only in the model
// compiled into the plugin that they load (crosshair/crosshair_models.h); their creation, states,
// shaders and drawing are the same. Windows only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "crosshair/base.h"
#include "render/cbuffer.h"
#include "render/d3d_context.h"
#include "render/mesh_drawer.h"
#include "render/shader.h"

namespace Crosshair {

inline constexpr const wchar_t* kAssetFailureText = L"Tavrune: Failed to load 3D asset";
inline constexpr const wchar_t* kShaderFailureText = L"Tavrune: A shader failed to compile.";

class Dot : public Base {
 public:
  ~Dot() override;
  void Create3D(::Render::_D3DContext& context, std::shared_ptr<::Render::CBuffer>& perObjectBuffer) override;
  void Render(::Render::_D3DContext& context, float currentTime, float frameDelta, bool depthTest) override;

 private:
  std::unique_ptr<::Render::MeshDrawer> mesh;
};

class Skyrim : public Base {
 public:
  ~Skyrim() override;
  void Create3D(::Render::_D3DContext& context, std::shared_ptr<::Render::CBuffer>& perObjectBuffer) override;
  void Render(::Render::_D3DContext& context, float currentTime, float frameDelta, bool depthTest) override;

 private:
  std::unique_ptr<::Render::MeshDrawer> mesh;
};

// What both kinds' creation does with their model: its first mesh in a mesh drawer with the two
// shaders made from these sources, the vertex shader first. A model that does not load ends the game
// with kAssetFailureText, a shader that is not valid with kShaderFailureText.
std::unique_ptr<::Render::MeshDrawer> CreateModelMesh(std::span<const std::uint8_t> model, const std::string& vsSource,
                                                    const std::string& psSource, ::Render::_D3DContext& context,
                                                    const std::shared_ptr<::Render::CBuffer>& perObjectBuffer);

}  // namespace Crosshair
