#pragma once
// A vertex or pixel shader compiled at run time from HLSL text. A shader that does not compile, or
// whose byte code the device refuses, stays invalid for its whole life; its owner decides what that
// means. Windows only.

#include <string>
#include <utility>

#include <d3dcommon.h>

#include "render/d3d_context.h"
#include "render/pipeline_stage.h"

namespace Render {

struct ShaderCreateInfo {
  ShaderCreateInfo(std::string source, PipelineStage stage, std::string entryName, std::string version)
      : source(std::move(source)), entryName(std::move(entryName)), version(std::move(version)), stage(stage) {}

  std::string source;
  std::string entryName;
  // The shader-model suffix of the target: "5_0" compiles for vs_5_0 or ps_5_0.
  std::string version;
  PipelineStage stage;
};

class Shader {
 public:
  Shader(const ShaderCreateInfo& info, const _D3DContext& context);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles for the shader's stage; the compiler's message goes to the log when it fails.
  bool Compile(const std::string& source, const std::string& entryName, const std::string& version);
  bool IsValid() const { return compiled && valid; }
  // Binds the shader to its stage on its own context; an invalid shader binds none, so nothing of a
  // draw reaches the target through it.
  void Use();
  // The compiled byte code, empty unless the shader compiled.
  ID3DBlob* ByteCode() const { return blob.Get(); }

 private:
  _D3DContext context;
  ComPtr<ID3DBlob> blob;
  PipelineStage stage;
  bool compiled = false;
  bool valid = false;
  ComPtr<ID3D11DeviceChild> program;
};

}  // namespace Render
