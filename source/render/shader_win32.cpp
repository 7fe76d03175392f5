/*
 * Compiles HLSL text to byte code and has the device make a vertex or pixel shader from it. The
 * constructor runs both steps and records each result separately; Use later binds the shader, or
 * null if either step failed. Failures are logged and not thrown, so owners have to ask IsValid.
 */
#include "render/shader.h"

#include <d3dcompiler.h>

#include "log.h"

namespace Render {

// `stage` is set in the initialiser list because Compile reads it to pick the target profile.
Shader::Shader(const ShaderCreateInfo& info, const _D3DContext& context) : context(context), stage(info.stage) {
  compiled = Compile(info.source, info.entryName, info.version);
  if (!compiled) return;
  HRESULT result;
  if (stage == PipelineStage::Vertex) {
    ComPtr<ID3D11VertexShader> vertexShader;
    result = context.device->CreateVertexShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr,
                                                vertexShader.GetAddressOf());
    // Kept as the common base interface, so one member serves both kinds; `stage` tells Use which
    // type to cast back to.
    program = vertexShader;
  } else {
    ComPtr<ID3D11PixelShader> pixelShader;
    result = context.device->CreatePixelShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr,
                                               pixelShader.GetAddressOf());
    program = pixelShader;
  }
  valid = SUCCEEDED(result);
  if (!valid) LogError("Tavrune: A shader failed to compile.");
}

// The compiler's message is text of unknown content (it may quote the source) and need not end in a
// NUL: it is written as an argument with its length, never as a format, without its final line end.
bool Shader::Compile(const std::string& source, const std::string& entryName, const std::string& version) {
  // A vertex shader with version "5_0" gets the target "vs_5_0".
  const std::string target = (stage == PipelineStage::Vertex ? "vs_" : "ps_") + version;
  ComPtr<ID3DBlob> errors;
  const HRESULT result =
      D3DCompile(source.data(), source.size(), nullptr, nullptr, nullptr, entryName.c_str(), target.c_str(),
                 D3DCOMPILE_ENABLE_STRICTNESS | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, 0, blob.ReleaseAndGetAddressOf(),
                 errors.GetAddressOf());
  if (SUCCEEDED(result)) return true;
  // Keeps ByteCode null after a failure.
  blob.Reset();
  if (errors) {
    const char* text = static_cast<const char*>(errors->GetBufferPointer());
    // The length counts a closing NUL if there is one: "bad\n" with its NUL is 5 bytes and is cut
    // to 3.
    std::size_t length = errors->GetBufferSize();
    while (length > 0 && (text[length - 1] == '\0' || text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    LogError("%.*s", static_cast<int>(length), text);
  }
  return false;
}

void Shader::Use() {
  // `valid` stays false when compilation failed, so testing it alone covers both kinds of failure.
  ID3D11DeviceContext* immediate = context.context.Get();
  if (stage == PipelineStage::Vertex)
    immediate->VSSetShader(valid ? static_cast<ID3D11VertexShader*>(program.Get()) : nullptr, nullptr, 0);
  else
    immediate->PSSetShader(valid ? static_cast<ID3D11PixelShader*>(program.Get()) : nullptr, nullptr, 0);
}

}  // namespace Render
