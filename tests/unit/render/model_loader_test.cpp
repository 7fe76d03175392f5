/*
 * Builds small models in memory byte by byte and hands them to Render::LoadModel, checking both
 * what a good model yields and what a refused one leaves behind. ModelBytes assembles the input
 * through chained calls, and TwoMeshModel gives the well-formed model from which the truncation
 * and corruption tests start. A refused model must end with an empty mesh list, while its header
 * fields keep what was read. The sizes 12 for the header, 132 for a mesh's name and count and 48
 * for a vertex recur in the builder, the offsets and the expected sizes, so a change of layout has
 * to reach them together.
 */
#include "render/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kMagic = 0xF00590DA;

// Model bytes written field by field, as the format lays them out.
class ModelBytes {
 public:
  // Appends the value's bytes as they lie in memory, so the number has the byte order of the
  // machine running the test.
  ModelBytes& U32(std::uint32_t value) { return Append(&value, sizeof(value)); }
  // The parameters do not follow the byte order: magic is written first, then version, then the
  // mesh count, at offset 8. The count is not tied to the number of Mesh calls, so a test can make
  // the two disagree.
  ModelBytes& Header(std::uint32_t numMeshes, std::uint32_t magic = kMagic, std::uint32_t version = 1) {
    return U32(magic).U32(version).U32(numMeshes);
  }
  // The name takes a fixed 128 bytes: a shorter one is filled up with zeros, a longer one is cut
  // and then has no terminator. numVertices is only written as a number; the vertices themselves
  // must follow through Vertex calls.
  ModelBytes& Mesh(std::string_view name, std::uint32_t numVertices) {
    char padded[128] = {};
    name.copy(padded, sizeof(padded));
    return Append(padded, sizeof(padded)).U32(numVertices);
  }
  // Twelve distinct floats from `first` on: pos, uv, normal, color.
  ModelBytes& Vertex(float first) {
    for (int i = 0; i < 12; ++i) {
      const float value = first + float(i);
      Append(&value, sizeof(value));
    }
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  ModelBytes& Append(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

// Two meshes, "first" of one vertex and "second" of two: 12 + (132 + 48) + (132 + 2 · 48) = 420 bytes.
std::vector<std::uint8_t> TwoMeshModel() {
  // Bytes() refers into the temporary builder, which dies at the end of this statement. Returning
  // by value copies the bytes before that.
  return ModelBytes().Header(2).Mesh("first", 1).Vertex(100).Mesh("second", 2).Vertex(200).Vertex(300).Bytes();
}
constexpr std::size_t kFirstMeshAt = 12;
// 192, which holds only while the first mesh of TwoMeshModel has exactly one vertex.
constexpr std::size_t kSecondMeshAt = 12 + 132 + 48;

bool Load(const std::vector<std::uint8_t>& bytes, Render::Model& model) {
  return Render::LoadModel(bytes.data(), bytes.size(), model);
}

// Takes the whole array, not just the text before the first zero, so the comparisons cover the
// padding too: 5 + 123 = 128 characters for "first".
std::string Name(const Render::Model::Mesh& mesh) { return std::string(mesh.name.data(), mesh.name.size()); }

TEST(ModelLoader, ReadsEveryMeshWithItsNameAndVerticesInOrder) {
  const std::vector<std::uint8_t> bytes = TwoMeshModel();
  ASSERT_EQ(bytes.size(), 12u + (132 + 48 * 1) + (132 + 48 * 2));
  Render::Model model;
  ASSERT_TRUE(Load(bytes, model));
  EXPECT_EQ(model.magic, kMagic);
  EXPECT_EQ(model.version, 1u);
  EXPECT_EQ(model.numMeshes, 2u);
  ASSERT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(Name(model.meshes[0]), std::string("first") + std::string(123, '\0'));
  EXPECT_EQ(Name(model.meshes[1]), std::string("second") + std::string(122, '\0'));
  EXPECT_EQ(model.meshes[0].numVertices, 1u);
  EXPECT_EQ(model.meshes[1].numVertices, 2u);
  ASSERT_EQ(model.meshes[0].vertices.size(), 1u);
  ASSERT_EQ(model.meshes[1].vertices.size(), 2u);
  // The last vertex in the data, written by Vertex(300) as 300 to 311. A wrong size or offset
  // anywhere before it would shift these values.
  const Render::Model::Vertex& v = model.meshes[1].vertices[1];
  EXPECT_EQ(v.pos, glm::vec3(300, 301, 302));
  EXPECT_EQ(v.uv, glm::vec2(303, 304));
  EXPECT_EQ(v.normal, glm::vec3(305, 306, 307));
  EXPECT_EQ(v.color, glm::vec4(308, 309, 310, 311));
  EXPECT_EQ(model.meshes[0].vertices[0].pos.x, 100.0f);
  EXPECT_EQ(model.meshes[1].vertices[0].color.w, 211.0f);
}

TEST(ModelLoader, AMeshWithoutVerticesHasAnEmptyVertexList) {
  const std::vector<std::uint8_t> bytes = ModelBytes().Header(2).Mesh("", 0).Mesh("", 1).Vertex(1).Bytes();
  Render::Model model;
  ASSERT_TRUE(Load(bytes, model));
  ASSERT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(model.meshes[0].numVertices, 0u);
  EXPECT_TRUE(model.meshes[0].vertices.empty());
  EXPECT_EQ(model.meshes[1].vertices.size(), 1u);
}

struct RefusedHeaderCase {
  const char* name;
  std::uint32_t magic;
  std::uint32_t version;
  std::uint32_t numMeshes;
};

void PrintTo(const RefusedHeaderCase& c, std::ostream* out) { *out << c.name; }

class RefusedHeader : public testing::TestWithParam<RefusedHeaderCase> {};

TEST_P(RefusedHeader, IsRefusedWithTheHeaderAsRead) {
  const RefusedHeaderCase& c = GetParam();
  // Each header is followed by one mesh without vertices, 12 + 132 = 144 bytes in all, so where
  // the count is 1 only the magic or the version gives a reason to refuse.
  const std::vector<std::uint8_t> bytes = ModelBytes().Header(c.numMeshes, c.magic, c.version).Mesh("", 0).Bytes();
  Render::Model model;
  EXPECT_FALSE(Load(bytes, model));
  EXPECT_EQ(model.magic, c.magic);
  EXPECT_EQ(model.version, c.version);
  EXPECT_EQ(model.numMeshes, c.numMeshes);
  EXPECT_TRUE(model.meshes.empty());
}

// The byte-swapped magic is kMagic with its four bytes reversed: F0 05 90 DA becomes DA 90 05 F0.
INSTANTIATE_TEST_SUITE_P(
    ModelLoader, RefusedHeader,
    testing::Values(RefusedHeaderCase{.name = "Version2", .magic = kMagic, .version = 2, .numMeshes = 1},
                    RefusedHeaderCase{.name = "Version0", .magic = kMagic, .version = 0, .numMeshes = 1},
                    RefusedHeaderCase{.name = "ByteSwappedMagic", .magic = 0xDA9005F0, .version = 1, .numMeshes = 1},
                    RefusedHeaderCase{.name = "ZeroMagic", .magic = 0, .version = 1, .numMeshes = 1},
                    // Its users draw the first mesh: a model without one is no model.
                    RefusedHeaderCase{.name = "NoMesh", .magic = kMagic, .version = 1, .numMeshes = 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelLoader, RefusesEveryTruncationWithoutReadingPastTheEnd) {
  const std::vector<std::uint8_t> whole = TwoMeshModel();
  // Runs from 0 to 419 bytes. At size 0 the vector's data() may be null, and that has to be
  // refused as well.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // Its own allocation of exactly `size` bytes, so that the sanitizers see a read past it.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    Render::Model model;
    EXPECT_FALSE(Render::LoadModel(cut.data(), cut.size(), model)) << size << " of " << whole.size() << " bytes";
    EXPECT_TRUE(model.meshes.empty()) << size << " bytes";
    // The header counts only when whole: at 11 bytes the last byte of the mesh count is missing
    // and numMeshes stays 0, from 12 on the 2 is kept although the model is refused.
    EXPECT_EQ(model.numMeshes, size >= 12 ? 2u : 0u) << size << " bytes";
  }
}

// TwoMeshModel with the 32-bit number at `at` replaced and `appended` bytes added.
struct MalformedCase {
  const char* name;
  std::size_t at;
  std::uint32_t value;
  std::size_t appended = 0;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedModel : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedModel, IsRefusedWithoutAllocatingForItsCounts) {
  const MalformedCase& c = GetParam();
  std::vector<std::uint8_t> bytes = TwoMeshModel();
  // Copied bytewise, since the vector holds no 32-bit objects to assign to. The offset plus 4 must
  // lie within the 420 bytes.
  std::memcpy(bytes.data() + c.at, &c.value, sizeof(c.value));
  bytes.resize(bytes.size() + c.appended, 0);
  Render::Model model;
  // Reserving for an unchecked count throws (or the sanitizers stop the test) before this returns.
  EXPECT_FALSE(Load(bytes, model));
  EXPECT_TRUE(model.meshes.empty());
}

constexpr std::size_t kNumMeshesAt = 8;
// A mesh's count follows its 128-byte name, so the two counts are at 140 and 320.
constexpr std::size_t kFirstCountAt = kFirstMeshAt + 128;
constexpr std::size_t kSecondCountAt = kSecondMeshAt + 128;

// Each count is wrong against the bytes that are there. Five vertices in the first mesh take 240
// of the 276 bytes after its count and leave 36, too few for a mesh record of 132; three in the
// last mesh need 144 where 96 remain. The two cases with trailing bytes write the mesh count of 2
// that is there already, so only the appended bytes are at fault.
INSTANTIATE_TEST_SUITE_P(
    ModelLoader, MalformedModel,
    testing::Values(
        MalformedCase{.name = "MeshCountAllOnes", .at = kNumMeshesAt, .value = 0xFFFFFFFF},
        MalformedCase{.name = "OneMeshMoreThanTheBytesHold", .at = kNumMeshesAt, .value = 3},
        MalformedCase{.name = "OneMeshFewerLeavesBytesOver", .at = kNumMeshesAt, .value = 1},
        MalformedCase{.name = "VertexCountAllOnes", .at = kFirstCountAt, .value = 0xFFFFFFFF},
        // 48 times this count is 2^32 + 32: counted in 32 bits it would seem to need 32 bytes.
        MalformedCase{.name = "VertexBytesWrappingIn32Bits", .at = kFirstCountAt, .value = 0x05555556},
        // Five vertices fit in the bytes after the first mesh's count, but then the second mesh does not.
        MalformedCase{.name = "FirstMeshTakingTheSecondsBytes", .at = kFirstCountAt, .value = 5},
        MalformedCase{.name = "LastMeshOneVertexShort", .at = kSecondCountAt, .value = 3},
        MalformedCase{.name = "LastMeshHugeVertexCount", .at = kSecondCountAt, .value = 0x7FFFFFFF},
        MalformedCase{.name = "OneTrailingByte", .at = kNumMeshesAt, .value = 2, .appended = 1},
        MalformedCase{.name = "ARecordOfTrailingBytes", .at = kNumMeshesAt, .value = 2, .appended = 132 + 48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelLoader, ReleaseFreesTheMeshes) {
  Render::Model model;
  ASSERT_TRUE(Load(TwoMeshModel(), model));
  Render::ReleaseModel(model);
  EXPECT_EQ(model.numMeshes, 0u);
  EXPECT_TRUE(model.meshes.empty());
  // clear() alone would empty the vector but keep its memory; a capacity of 0 shows that the
  // storage is gone too.
  EXPECT_EQ(model.meshes.capacity(), 0u);
}

}  // namespace
