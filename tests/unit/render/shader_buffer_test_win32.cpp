// Shaders compiled from HLSL on the game's device, and the buffers around them: what a failed shader
// leaves behind, and what binds where.
#include <gtest/gtest.h>

#include <d3dcompiler.h>

#include <string>

#include "render/cbuffer.h"
#include "render/line.h"
#include "render/shader.h"
#include "render/shader_sources.h"
#include "render/vertex_buffer.h"
#include "unit/render/drawing_fixture.h"

namespace {

using test::DrawingTest;

// The compiler's message quotes the source here; a message used as a format would turn "%s%n" into a
// read of a missing argument and a write through another.
const std::string kBrokenSource = "#error %s%n broken\nfloat4 main() : SV_Target { return 0; }";

// Compiles the source directly to get the text the log should hold. The source must be one the
// compiler complains about: `errors` is read without a check and stays null when there is no
// message.
std::string CompilersMessage(const std::string& source) {
  sim::ComPtr<ID3DBlob> code;
  sim::ComPtr<ID3DBlob> errors;
  D3DCompile(source.data(), source.size(), nullptr, nullptr, nullptr, "main", "ps_5_0", 0x810, 0,
             code.GetAddressOf(), errors.GetAddressOf());
  // Built from pointer and size. The blob's text can end in newlines and a zero, which are taken
  // off so that the result compares as one bare message; the test adds the log's newline again.
  std::string message(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
  while (!message.empty() && (message.back() == '\n' || message.back() == '\0')) message.pop_back();
  return message;
}

// Uses the current render context, so rendering must be up. A failure to compile does not show
// here: the shader is returned either way and IsValid tells.
std::shared_ptr<Render::Shader> MakeShader(std::string_view source, Render::PipelineStage stage) {
  return std::make_shared<Render::Shader>(Render::ShaderCreateInfo(std::string(source), stage, "main", "5_0"),
                                          Render::GetContext());
}

struct EmbeddedShader {
  const char* name;
  // A pointer, so the parameter list takes an address while static objects are set up and the text
  // is read when the test runs.
  const std::string_view* source;
  Render::PipelineStage stage;
};
void PrintTo(const EmbeddedShader& shader, std::ostream* out) { *out << shader.name; }

class EmbeddedShaders : public DrawingTest, public testing::WithParamInterface<EmbeddedShader> {};

// A pixel shader compiled for the vertex stage, or the other way round, would be refused by the device.
TEST_P(EmbeddedShaders, CompileForTheirStageAndAreValid) {
  EXPECT_TRUE(MakeShader(*GetParam().source, GetParam().stage)->IsValid()) << game.Log();
  // An empty log also rules out a shader that is valid but left a message behind.
  EXPECT_EQ(game.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Sources, EmbeddedShaders,
                         testing::Values(EmbeddedShader{"MeshVS", &Render::MeshVS, Render::PipelineStage::Vertex},
                                         EmbeddedShader{"MeshPS", &Render::MeshPS, Render::PipelineStage::Pixel},
                                         EmbeddedShader{"LineVS", &Render::LineVS, Render::PipelineStage::Vertex},
                                         EmbeddedShader{"LinePS", &Render::LinePS, Render::PipelineStage::Pixel}),
                         [](const testing::TestParamInfo<EmbeddedShader>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, AShaderThatDoesNotCompileLogsTheCompilersMessageAndIsInvalid) {
  const auto shader = MakeShader(kBrokenSource, Render::PipelineStage::Pixel);
  EXPECT_FALSE(shader->IsValid());
  EXPECT_EQ(shader->ByteCode(), nullptr);
  // The source holds "%s%n", so equality with the compiler's own text shows that the message was
  // written as it is and not used as a format.
  EXPECT_EQ(game.Log(), CompilersMessage(kBrokenSource) + "\n") << "the message alone, as the compiler gave it";
}

TEST_F(DrawingTest, AVertexShaderCompiledForThePixelStageIsInvalid) {
  // The same source is valid as a vertex shader in EmbeddedShaders, so the stage is the one thing
  // wrong here.
  EXPECT_FALSE(MakeShader(Render::LineVS, Render::PipelineStage::Pixel)->IsValid());
}

// A buffer whose vertex shader failed has no layout to read its vertices with: it binds nothing and
// draws nothing, also where another buffer's layout and vertex buffer and a working vertex shader are
// bound, through which a draw would show the other buffer's triangle. An invalid shader binds no
// program.
TEST_F(DrawingTest, ABufferWhoseVertexShaderFailedDrawsNothing) {
  const auto broken = MakeShader(kBrokenSource, Render::PipelineStage::Vertex);
  const auto vertex = MakeShader(Render::LineVS, Render::PipelineStage::Vertex);
  const auto pixel = MakeShader(Render::LinePS, Render::PipelineStage::Pixel);
  // Red, with corners at (0,0), (160,0) and (0,120) in pixels. The point (10,10) lies inside, as
  // 10/160 + 10/120 is about 0.15 and the long edge is at 1.
  const Render::Point triangle[] = {Render::Point({0, 0, 0}, {1, 0, 0, 1}), Render::Point({160, 0, 0}, {1, 0, 0, 1}),
                                    Render::Point({0, 120, 0}, {1, 0, 0, 1})};
  D3D11_SUBRESOURCE_DATA data{};
  data.pSysMem = triangle;
  // The buffers differ in nothing but the vertex program, so a difference in what they draw comes
  // from that.
  const auto triangleBuffer = [&](const std::shared_ptr<Render::Shader>& program) {
    Render::VertexBufferCreateInfo info;
    info.elementSize = sizeof(Render::Point);
    info.numElements = 3;
    info.elementData = &data;
    info.vertexProgram = program;
    // Position and colour are four floats of 4 bytes each, so the colour starts at byte 16.
    info.inputLayout = {{"POS", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
                        {"COL", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0}};
    return std::make_unique<Render::VertexBuffer>(info, Render::GetContext());
  };
  const auto other = triangleBuffer(vertex);
  // Sets everything a draw needs. After it, a Draw that took place would put the red triangle on
  // the screen.
  const auto bindTheOther = [&](Render::_D3DContext& context) {
    SetFrameMatrix(context, test::PixelMatrix());
    SetCrosshairStates(context);
    SetCrosshairRasterState(context);
    vertex->Use();
    pixel->Use();
    other->Bind(0);
  };
  // Proves that this setup shows a triangle, without which the empty images below would mean
  // nothing.
  const sim::Image& shown = DrawFrame([&](Render::_D3DContext& context) {
    bindTheOther(context);
    other->Draw();
  });
  ASSERT_EQ(shown.At(10, 10), (sim::Pixel{255, 0, 0, 255})) << "the other buffer's triangle, drawn itself";
  // Two ways to have no usable vertex shader: one that failed to compile, and none given at all.
  for (const std::shared_ptr<Render::Shader>& program : {broken, std::shared_ptr<Render::Shader>()}) {
    const auto buffer = triangleBuffer(program);
    EXPECT_FALSE(buffer->HasLayout());
    const sim::Image& image = DrawFrame([&](Render::_D3DContext& context) {
      if (program) {
        // A working shader is bound first, so finding none afterwards shows that Use of the
        // invalid one cleared the stage and did not just leave it alone.
        vertex->Use();
        program->Use();
        sim::ComPtr<ID3D11VertexShader> bound;
        context.context->VSGetShader(bound.GetAddressOf(), nullptr, nullptr);
        EXPECT_FALSE(bound) << "an invalid shader binds none";
      }
      // Binds the working set again, since the check above has left the vertex stage empty and
      // that alone would keep the draw from showing.
      bindTheOther(context);
      buffer->Bind(0);
      sim::ComPtr<ID3D11InputLayout> layout;
      context.context->IAGetInputLayout(layout.GetAddressOf());
      EXPECT_TRUE(layout) << "the other buffer's layout stays bound";
      // The other buffer's layout, vertices and shader are all bound at this point, so the draw
      // has to be held back by the buffer itself.
      buffer->Draw();
    });
    for (const sim::Pixel& p : image.pixels) ASSERT_EQ(p, test::kGameClearPixel);
  }
}

TEST_F(DrawingTest, AConstantBufferBindsToTheVertexOrThePixelStageOnly) {
  const auto buffer = PerObjectBuffer();
  ID3D11DeviceContext* context = Render::GetContext().context.Get();
  // Reads slot 3 of one stage back from the context. The getters add a reference, which the ComPtr
  // releases.
  const auto bound = [&](Render::PipelineStage stage) {
    sim::ComPtr<ID3D11Buffer> slot;
    if (stage == Render::PipelineStage::Vertex)
      context->VSGetConstantBuffers(3, 1, slot.GetAddressOf());
    else
      context->PSGetConstantBuffers(3, 1, slot.GetAddressOf());
    return slot;
  };
  // Both stages are emptied first, so a buffer left in slot 3 by earlier drawing cannot be taken
  // for the result of a Bind.
  ID3D11Buffer* const none[] = {nullptr};
  context->VSSetConstantBuffers(3, 1, none);
  context->PSSetConstantBuffers(3, 1, none);
  // A stage value that must bind to neither the vertex nor the pixel stage, instead of falling
  // through to one of them.
  buffer->Bind(static_cast<Render::PipelineStage>(2), 3, Render::GetContext());
  EXPECT_FALSE(bound(Render::PipelineStage::Vertex));
  EXPECT_FALSE(bound(Render::PipelineStage::Pixel));
  // Pixel goes before vertex, so the vertex slot is still empty when the test checks that this
  // call did not touch it.
  buffer->Bind(Render::PipelineStage::Pixel, 3, Render::GetContext());
  EXPECT_FALSE(bound(Render::PipelineStage::Vertex));
  EXPECT_TRUE(bound(Render::PipelineStage::Pixel));
  buffer->Bind(Render::PipelineStage::Vertex, 3, Render::GetContext());
  EXPECT_TRUE(bound(Render::PipelineStage::Vertex));
  EXPECT_EQ(buffer->Size(), 64u);
  EXPECT_EQ(buffer->Usage(), D3D11_USAGE_DYNAMIC);
}

}  // namespace
