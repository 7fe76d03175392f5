/*
 * Checks the two crosshair models embedded as byte arrays, from their file layout up to the shapes
 * they draw. Render::LoadModel turns the bytes into vertices, which are read as a plain triangle
 * list, three in a row to a triangle. The parameterised tests run the same checks on each row of
 * kEmbeddedModels: layout, equality with the generator's output, colours and flatness. The tests
 * after them rebuild each figure's geometry from its triangles and compare areas, corners, normals
 * and texture coordinates with fixed numbers.
 */
#include "crosshair/crosshair_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <vector>

#include <glm/common.hpp>

#include "crosshair_geometry.h"
#include "model_source.h"
#include "render/model.h"

namespace {

using Vertex = Render::Model::Vertex;
using Rgba = std::array<int, 4>;

constexpr float kTolerance = 1e-6f;

// One row of expectations. The palette's counts must add up to numVertices, since both are
// compared with the same mesh: 96 + 192 = 288 for the first row, 48 + 192 = 240 for the second.
struct EmbeddedModel {
  const char* name;
  std::span<const std::uint8_t> bytes;
  std::vector<Vertex> (*generate)();
  std::uint32_t numVertices;
  // Vertices per colour, in 1/255 steps.
  std::map<Rgba, int> palette;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of a dump of the
// struct.
void PrintTo(const EmbeddedModel& m, std::ostream* out) { *out << m.name; }

const EmbeddedModel kEmbeddedModels[] = {
    {.name = "Dot",
     .bytes = Crosshair::DotModel,
     .generate = ModelGenerator::DotModelVertices,
     .numVertices = 288,
     .palette = {{{178, 178, 178, 179}, 32 * 3}, {{0, 0, 0, 76}, 64 * 3}}},
    {.name = "Skyrim",
     .bytes = Crosshair::SkyrimModel,
     .generate = ModelGenerator::SkyrimModelVertices,
     .numVertices = 240,
     .palette = {{{201, 202, 203, 179}, 16 * 3}, {{0, 0, 0, 102}, 64 * 3}}},
};

// Uses EXPECT because ASSERT needs a function returning void. A failed load is therefore recorded
// and the function still returns, with an empty list when there is no mesh, so callers that index
// vertices assert the size first.
std::vector<Vertex> LoadedVertices(std::span<const std::uint8_t> bytes) {
  Render::Model model;
  EXPECT_TRUE(Render::LoadModel(bytes.data(), bytes.size(), model));
  return model.meshes.empty() ? std::vector<Vertex>{} : model.meshes[0].vertices;
}

class Embedded : public testing::TestWithParam<EmbeddedModel> {};

TEST_P(Embedded, LoadsAsOneUnnamedMeshOfItsVertexCount) {
  const EmbeddedModel& m = GetParam();
  Render::Model model;
  ASSERT_TRUE(Render::LoadModel(m.bytes.data(), m.bytes.size(), model));
  EXPECT_EQ(model.magic, 0xF00590DAu);
  EXPECT_EQ(model.version, 1u);
  EXPECT_EQ(model.numMeshes, 1u);
  ASSERT_EQ(model.meshes.size(), 1u);
  // Compares all 128 characters, so a stray byte anywhere in the name field fails, even behind a
  // terminator.
  EXPECT_EQ(model.meshes[0].name, (std::array<char, 128>{}));
  EXPECT_EQ(model.meshes[0].numVertices, m.numVertices);
  EXPECT_EQ(model.meshes[0].vertices.size(), m.numVertices);
  // Three 4-byte header fields, then a 128-byte name with a 4-byte vertex count, then twelve
  // floats a vertex: 12 + 132 + 48 * 288 = 13968 bytes for the first model.
  EXPECT_EQ(m.bytes.size(), 12u + 132u + 48u * m.numVertices);
}

TEST_P(Embedded, IsWhatItsGeneratorBuildsByteForByte) {
  const std::vector<std::uint8_t> generated = ModelGenerator::EncodeModel(GetParam().generate());
  // Must stop the test on a difference: the mismatch below takes no end for the second range and
  // would read past a shorter one.
  ASSERT_EQ(generated.size(), GetParam().bytes.size());
  const auto [first, _] = std::mismatch(generated.begin(), generated.end(), GetParam().bytes.begin());
  EXPECT_EQ(first, generated.end()) << "first difference at byte " << first - generated.begin()
                                    << ": regenerate assets/crosshair_models.cpp";
}

TEST_P(Embedded, ColoursAreWhole255thsOfItsPalette) {
  std::map<Rgba, int> palette;
  for (const Vertex& v : LoadedVertices(GetParam().bytes)) {
    Rgba steps;
    for (int i = 0; i < 4; ++i) {
      const float scaled = v.color[i] * 255.0f;
      steps[i] = int(std::lround(scaled));
      // The tolerance is in 1/255 steps, so a component halfway between two steps fails here
      // instead of being rounded quietly into the palette.
      EXPECT_NEAR(scaled, float(steps[i]), 1e-3f) << "component " << i;
    }
    ++palette[steps];
  }
  // Map equality also rejects an extra colour or a wrong count.
  EXPECT_EQ(palette, GetParam().palette);
}

TEST_P(Embedded, LiesFlatWithUnitNormalsAcrossIt) {
  for (const Vertex& v : LoadedVertices(GetParam().bytes)) {
    EXPECT_EQ(v.pos.z, 0.0f);
    EXPECT_EQ(v.normal.x, 0.0f);
    EXPECT_EQ(v.normal.y, 0.0f);
    EXPECT_EQ(std::fabs(v.normal.z), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(CrosshairModels, Embedded, testing::ValuesIn(kEmbeddedModels),
                         [](const auto& info) { return std::string(info.param.name); });

float Radius(const Vertex& v) { return std::hypot(v.pos.x, v.pos.y); }

// Half the cross product of two edges. The absolute value makes the result independent of winding;
// t must point at three consecutive vertices.
double TriangleArea(const Vertex* t) {
  return std::fabs(double(t[1].pos.x - t[0].pos.x) * (t[2].pos.y - t[0].pos.y) -
                   double(t[1].pos.y - t[0].pos.y) * (t[2].pos.x - t[0].pos.x)) /
         2.0;
}

// Sums `sides` triangles of area r² / 2 * sin(2π / sides), where the radius reaches to the
// corners. For 32 sides and 0.0525 that is about 0.0086.
double RegularPolygonArea(int sides, double radius) {
  return sides / 2.0 * radius * radius * std::sin(2.0 * std::numbers::pi / sides);
}

TEST(CrosshairModels, DotIsAGreyDiscFanInsideABlackRingOfThe32SameAngles) {
  const std::vector<Vertex> vertices = LoadedVertices(Crosshair::DotModel);
  ASSERT_EQ(vertices.size(), 288u);
  const glm::vec4 grey = glm::vec4(178, 178, 178, 179) / 255.0f;
  double discArea = 0.0, ringArea = 0.0;
  for (std::size_t t = 0; t < vertices.size(); t += 3) {
    // The first vertex's colour classes the whole triangle. The comparison is exact, so grey is
    // built by the same division by 255.
    const bool disc = vertices[t].color == grey;
    (disc ? discArea : ringArea) += TriangleArea(&vertices[t]);
    for (std::size_t i = t; i < t + 3; ++i) {
      const Vertex& v = vertices[i];
      EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
      EXPECT_EQ(v.uv, glm::vec2(0, 1));
      const float r = Radius(v);
      // The centre has no meaningful angle, so it must skip the checks below. A ring vertex there
      // is not excused and fails.
      if (disc && r < kTolerance) continue;  // the fan's centre
      EXPECT_TRUE(std::fabs(r - 0.0525f) < kTolerance || (!disc && std::fabs(r - 0.1396f) < kTolerance))
          << (disc ? "disc" : "ring") << " vertex " << i << " at radius " << r;
      // The angle in units of π / 16: a vertex at 45° gives 4. Whole numbers are accepted on
      // either side of zero.
      const double steps = std::atan2(v.pos.y, v.pos.x) / (std::numbers::pi / 16.0);
      EXPECT_NEAR(steps, std::round(steps), 1e-4) << "vertex " << i << " off the 11.25° rim points";
    }
  }
  EXPECT_TRUE(std::ranges::any_of(vertices, [](const Vertex& v) { return v.pos == glm::vec3(0.0525f, 0, 0); }));
  // Covering exactly the 32-gons, with neither gaps nor overlaps.
  EXPECT_NEAR(discArea, RegularPolygonArea(32, 0.0525), 1e-7);
  EXPECT_NEAR(ringArea, RegularPolygonArea(32, 0.1396) - RegularPolygonArea(32, 0.0525), 1e-7);
}

// A point of the game-style figure in the frame of the mark it belongs to: the distance along the
// mark's axis and across it.
struct MarkPoint {
  int axis;  // 0 +X, 1 −X, 2 +Y, 3 −Y
  float along;
  float across;
};

// The mark is chosen by the triangle's summed corners, three times its centroid, which is enough
// for comparing sizes and signs. Absolute values then fold all four marks and both halves of each
// onto one shape: in a triangle lying mostly towards −X, the corner (−0.5, −0.06) becomes {1, 0.5,
// 0.06}.
MarkPoint InMarkFrame(const Vertex* triangle, const Vertex& v) {
  const float cx = triangle[0].pos.x + triangle[1].pos.x + triangle[2].pos.x;
  const float cy = triangle[0].pos.y + triangle[1].pos.y + triangle[2].pos.y;
  if (std::fabs(cx) > std::fabs(cy)) return {cx > 0 ? 0 : 1, std::fabs(v.pos.x), std::fabs(v.pos.y)};
  return {cy > 0 ? 2 : 3, std::fabs(v.pos.y), std::fabs(v.pos.x)};
}

// The point is inside when it lies on the same side of all three edges. Either sign is accepted
// because winding may differ between triangles, and the small slack lets points on an edge count.
bool Inside(const Vertex* t, glm::vec2 p) {
  auto side = [&](const Vertex& a, const Vertex& b) {
    return (b.pos.x - a.pos.x) * (p.y - a.pos.y) - (b.pos.y - a.pos.y) * (p.x - a.pos.x);
  };
  const float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
  const float e = 1e-7f;
  return (d0 >= -e && d1 >= -e && d2 >= -e) || (d0 <= e && d1 <= e && d2 <= e);
}

TEST(CrosshairModels, SkyrimIsFourGreyArrowMarksOnBlackOutlinesPointingAtTheCentre) {
  const std::vector<Vertex> vertices = LoadedVertices(Crosshair::SkyrimModel);
  ASSERT_EQ(vertices.size(), 240u);
  const glm::vec4 grey = glm::vec4(201, 202, 203, 179) / 255.0f;
  std::array<int, 4> greyTriangles{}, blackTriangles{};
  std::array<float, 4> outlineNear{}, outlineFar{};
  // Starts above every radius expected, so that the minimum comes from a real vertex.
  outlineNear.fill(2.0f);
  std::array<std::vector<std::array<float, 2>>, 4> markPoints;
  // Points at the first vertex of each black triangle, inside `vertices`, which must not be
  // resized while these are in use.
  std::vector<const Vertex*> black;
  for (std::size_t t = 0; t < vertices.size(); t += 3) {
    const bool isGrey = vertices[t].color == grey;
    const int axis = InMarkFrame(&vertices[t], vertices[t]).axis;
    ++(isGrey ? greyTriangles : blackTriangles)[axis];
    if (!isGrey) black.push_back(&vertices[t]);
    for (std::size_t i = t; i < t + 3; ++i) {
      const MarkPoint p = InMarkFrame(&vertices[t], vertices[i]);
      EXPECT_EQ(p.axis, axis) << "triangle " << t / 3 << " crosses into another mark";
      if (isGrey) {
        markPoints[axis].push_back({p.along, p.across});
      } else {
        outlineNear[axis] = std::min(outlineNear[axis], Radius(vertices[i]));
        outlineFar[axis] = std::max(outlineFar[axis], Radius(vertices[i]));
      }
    }
  }
  for (int axis = 0; axis < 4; ++axis) {
    SCOPED_TRACE(testing::Message() << "mark " << axis);
    EXPECT_EQ(greyTriangles[axis], 4);
    EXPECT_EQ(blackTriangles[axis], 16);
    EXPECT_NEAR(outlineNear[axis], 0.212f, kTolerance);
    EXPECT_NEAR(outlineFar[axis], 1.0f, kTolerance);
    // Tip, widest point, neck and end: the only corners of the grey mark.
    std::vector<std::array<float, 2>> corners = markPoints[axis];
    // Rounding to thousandths makes corners shared by several triangles bitwise equal and lets
    // them match the literals: 0.30200002 becomes 302 / 1000.
    for (auto& corner : corners)
      for (float& value : corner) value = std::round(value * 1000.0f) / 1000.0f;
    // std::unique drops only neighbouring duplicates, so the sort must come first. It orders by
    // distance along the axis, then across, as the expected list is written.
    std::ranges::sort(corners);
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    const std::vector<std::array<float, 2>> expected = {
        {0.302f, 0.0f}, {0.34f, 0.125f}, {0.427f, 0.06f}, {0.802f, 0.0f}};
    EXPECT_EQ(corners, expected);
  }
  // Every grey corner lies on black.
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (vertices[i].color != grey) continue;
    const glm::vec2 p(vertices[i].pos);
    EXPECT_TRUE(std::ranges::any_of(black, [&](const Vertex* t) { return Inside(t, p); })) << "vertex " << i;
  }
}

TEST(CrosshairModels, SkyrimNormalsAndTextureCoordinates) {
  const std::vector<Vertex> vertices = LoadedVertices(Crosshair::SkyrimModel);
  int facingAway = 0, facingUp = 0;
  // The limits start reversed so that coordinates between 0 and 1 replace them. They are tracked
  // per component, so one corner may combine two vertices.
  glm::vec2 low(1.0f), high(0.0f);
  for (const Vertex& v : vertices) {
    (v.normal == glm::vec3(0, 0, -1) ? facingAway : facingUp) += 1;
    low = glm::min(low, v.uv);
    high = glm::max(high, v.uv);
  }
  EXPECT_EQ(facingAway, 168);
  EXPECT_EQ(facingUp, 72);
  EXPECT_NEAR(low.x, 0.027f, kTolerance);
  EXPECT_NEAR(high.x, 0.401f, kTolerance);
  EXPECT_NEAR(low.y, 0.385f, kTolerance);
  EXPECT_NEAR(high.y, 0.500f, kTolerance);
  // The near checks above accept an error on either side; these allow it only inwards. A low.x of
  // 0.0269995 would pass the first and fail here.
  EXPECT_GE(low.x, 0.027f);
  EXPECT_LE(high.x, 0.401f);
  EXPECT_GE(low.y, 0.385f);
  EXPECT_LE(high.y, 0.500f);
}

}  // namespace
