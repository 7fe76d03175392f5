#include "render/model.h"

#include <bit>
#include <cstring>
#include <iterator>

namespace Render {
namespace {

static_assert(std::endian::native == std::endian::little, "models are read by copying their little-endian bytes");

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kMeshHeaderSize = sizeof(Model::Mesh::name) + sizeof(Model::Mesh::numVertices);
static_assert(kMeshHeaderSize == 132);

// The bytes not read yet. Every read is checked against `left` by its caller first.
struct Cursor {
  const std::uint8_t* at;
  std::size_t left;

  void Read(void* out, std::size_t count) {
    std::memcpy(out, at, count);
    at += count;
    left -= count;
  }
};

}  // namespace

bool LoadModel(const std::uint8_t* data, std::size_t size, Model& model) {
  if (size < kHeaderSize) return false;
  Cursor cursor{data, size};
  cursor.Read(&model.magic, sizeof(model.magic));
  cursor.Read(&model.version, sizeof(model.version));
  cursor.Read(&model.numMeshes, sizeof(model.numMeshes));
  if (model.magic != kModelMagic || model.version != kModelVersion) return false;
  // Its users draw the first mesh.
  if (model.numMeshes == 0) return false;
  // Counts are checked against the bytes left before anything is reserved, so what is allocated
  // never exceeds what the data could hold.
  if (model.numMeshes > cursor.left / kMeshHeaderSize) return false;

  std::vector<Model::Mesh> meshes;
  meshes.reserve(model.numMeshes);
  for (std::uint32_t i = 0; i < model.numMeshes; ++i) {
    if (cursor.left < kMeshHeaderSize) return false;
    Model::Mesh& mesh = meshes.emplace_back();
    cursor.Read(mesh.name.data(), mesh.name.size());
    cursor.Read(&mesh.numVertices, sizeof(mesh.numVertices));
    if (mesh.numVertices > cursor.left / sizeof(Model::Vertex)) return false;
    mesh.vertices.resize(mesh.numVertices);
    for (Model::Vertex& vertex : mesh.vertices) cursor.Read(&vertex, sizeof(vertex));
  }
  // Bytes after the last mesh mean the counts do not describe this data.
  if (cursor.left != 0) return false;

  model.meshes.insert(model.meshes.end(), std::make_move_iterator(meshes.begin()),
                      std::make_move_iterator(meshes.end()));
  return true;
}

void ReleaseModel(Model& model) {
  model.numMeshes = 0;
  std::vector<Model::Mesh>().swap(model.meshes);
}

}  // namespace Render
