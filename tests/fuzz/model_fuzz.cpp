// Any bytes as a crosshair model, loaded into a model that already holds a mesh. Property: the load is
// true exactly when the bytes hold the format's magic and version, at least one mesh, every mesh
// header and vertex their counts announce, and nothing after the last mesh (read here the plain way,
// one count after another); a true load appends exactly those meshes, names and vertices byte for
// byte after the mesh that was there, a false one adds none; whenever the 12 header bytes are there,
// the model's header fields are theirs. The bytes lie in a buffer of exactly their size, so a read
// beyond them is the address sanitizer's report.
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz_game.h"
#include "render/model.h"

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kMeshHeaderSize = 132;
constexpr std::size_t kVertexSize = 48;

std::uint32_t U32At(const std::uint8_t* data) {
  return std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
         std::uint32_t{data[3]} << 24;
}

// Where each mesh announced by a whole, well-formed model begins; nothing for any other bytes.
std::optional<std::vector<std::size_t>> MeshStarts(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize || U32At(data) != Render::kModelMagic || U32At(data + 4) != Render::kModelVersion)
    return std::nullopt;
  const std::uint32_t count = U32At(data + 8);
  if (count == 0) return std::nullopt;
  std::vector<std::size_t> starts;
  std::size_t at = kHeaderSize;
  for (std::uint32_t mesh = 0; mesh < count; ++mesh) {
    if (size - at < kMeshHeaderSize) return std::nullopt;
    const std::uint64_t vertexBytes = std::uint64_t{U32At(data + at + 128)} * kVertexSize;
    if (size - at - kMeshHeaderSize < vertexBytes) return std::nullopt;
    starts.push_back(at);
    at += kMeshHeaderSize + static_cast<std::size_t>(vertexBytes);
  }
  if (at != size) return std::nullopt;
  return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Render::Model model;
  model.meshes.emplace_back().name[0] = 'x';
  const bool loaded = Render::LoadModel(data, size, model);
  const std::optional<std::vector<std::size_t>> starts = MeshStarts(data, size);
  FUZZ_CHECK(loaded == starts.has_value());
  if (size >= kHeaderSize)
    FUZZ_CHECK(model.magic == U32At(data) && model.version == U32At(data + 4) && model.numMeshes == U32At(data + 8));
  FUZZ_CHECK(model.meshes.size() == 1 + (loaded ? starts->size() : 0));
  FUZZ_CHECK(model.meshes[0].name[0] == 'x' && model.meshes[0].vertices.empty());
  if (!loaded) return 0;
  for (std::size_t index = 0; index < starts->size(); ++index) {
    const Render::Model::Mesh& mesh = model.meshes[1 + index];
    const std::uint8_t* bytes = data + (*starts)[index];
    FUZZ_CHECK(std::memcmp(mesh.name.data(), bytes, mesh.name.size()) == 0);
    FUZZ_CHECK(mesh.numVertices == U32At(bytes + 128) && mesh.vertices.size() == mesh.numVertices);
    FUZZ_CHECK(mesh.vertices.empty() ||
               std::memcmp(mesh.vertices.data(), bytes + kMeshHeaderSize, mesh.vertices.size() * kVertexSize) == 0);
  }
  return 0;
}
