#pragma once
// The plugin's own model format and its loader: the crosshair meshes compiled into the plugin are
// read into a `Render::Model` whose first mesh the mesh drawer uploads.
//
// Format, all numbers little-endian, no gaps: magic 0xF00590DA, version 1, numMeshes (u32 each),
// then numMeshes mesh records one after another: a 128-byte NUL-padded name, numVertices (u32) and
// numVertices 48-byte vertex records laid out as `Render::Model::Vertex`. A model of n meshes with
// v(i) vertices each occupies 12 + Σ(132 + 48·v(i)) bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Render {

inline constexpr std::uint32_t kModelMagic = 0xF00590DA;
inline constexpr std::uint32_t kModelVersion = 1;

struct Model {
  // One vertex as the file stores it and the mesh drawer's input layout reads it.
  struct Vertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec3 normal;
    glm::vec4 color;  // red, green, blue, alpha, each 0 to 1
  };

  struct Mesh {
    std::array<char, 128> name{};
    std::uint32_t numVertices = 0;
    std::vector<Vertex> vertices;
  };

  std::uint32_t magic = 0;
  std::uint32_t version = 0;
  std::uint32_t numMeshes = 0;
  std::vector<Mesh> meshes;
};

static_assert(std::is_trivially_copyable_v<Model::Vertex> && std::is_standard_layout_v<Model::Vertex>);
static_assert(sizeof(Model::Vertex) == 48);
static_assert(offsetof(Model::Vertex, pos) == 0);
static_assert(offsetof(Model::Vertex, uv) == 12);
static_assert(offsetof(Model::Vertex, normal) == 20);
static_assert(offsetof(Model::Vertex, color) == 32);

// Reads the `size` bytes at `data` into `model`, appending its meshes to those it holds. The header
// fields are copied first, so a refused model still shows the header that was read (when there are
// 12 bytes to read). False, with no mesh added, for a wrong magic or version, a model without a
// mesh, a count that the bytes left cannot hold, or bytes beyond the last mesh.
bool LoadModel(const std::uint8_t* data, std::size_t size, Model& model);

// Sets numMeshes to 0 and frees the meshes' storage.
void ReleaseModel(Model& model);

}  // namespace Render
