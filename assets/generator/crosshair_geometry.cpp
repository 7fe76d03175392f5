#include "crosshair_geometry.h"

#include <array>
#include <cmath>

namespace ModelGenerator {
namespace {

using Vertex = Render::Model::Vertex;

// Geometry is worked out in double and stored as float. Only +, −, ×, ÷ and square roots are used:
// IEEE 754 rounds those the same on every compiler and C library, so every build regenerates the
// same bytes (std::cos and std::sin are rounded differently by different C libraries).
struct Point {
  double x;
  double y;
};

constexpr Point Scaled(Point p, double factor) { return {p.x * factor, p.y * factor}; }
constexpr Point Mirrored(Point p) { return {p.x, -p.y}; }
// A quarter turn counter-clockwise, exact.
constexpr Point QuarterTurned(Point p) { return {-p.y, p.x}; }

struct Corner {
  Point pos;
  glm::vec2 uv;
};

// The palette is in whole 1/255 steps.
glm::vec4 Rgba255(int red, int green, int blue, int alpha) {
  return glm::vec4(float(red), float(green), float(blue), float(alpha)) / 255.0f;
}

// Every normal is the face normal of its triangle as wound: (0, 0, 1) counter-clockwise seen from
// +z, (0, 0, −1) clockwise. The crosshair is drawn without culling, so the winding only shows here.
void AppendTriangle(std::vector<Vertex>& vertices, const std::array<Corner, 3>& corners, glm::vec4 color) {
  const Point a = corners[0].pos, b = corners[1].pos, c = corners[2].pos;
  const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  const glm::vec3 normal(0.0f, 0.0f, cross > 0.0 ? 1.0f : -1.0f);
  for (const Corner& corner : corners)
    vertices.push_back({.pos = {float(corner.pos.x), float(corner.pos.y), 0.0f},
                        .uv = corner.uv,
                        .normal = normal,
                        .color = color});
}

double Lerp(double from, double to, double t) { return from * (1.0 - t) + to * t; }

// ---- The dot -------------------------------------------------------------------------------------
// 32 rim directions every 11.25°, the first on +X. Around the centre, counter-clockwise: the disc is a
// fan of 32 triangles (centre, rim k, rim k+1); the ring is 32 quads between the disc's rim and the
// outer rim at the same angles, each split along its diagonal from the inner point k.

constexpr int kRimPoints = 32;
constexpr double kDiscRadius = 0.0525;
constexpr double kRingRadius = 0.1396;
const glm::vec2 kDotUv(0.0f, 1.0f);

// cos(k · 11.25°) and sin(k · 11.25°) from the half-angle formulas.
std::array<Point, kRimPoints> RimDirections() {
  const double root2 = std::sqrt(2.0);
  // cos(j · π/16) for j = 0 … 8; sin(j · π/16) is cos((8 − j) · π/16).
  const std::array<double, 9> cosine = {1.0,
                                        std::sqrt(2.0 + std::sqrt(2.0 + root2)) / 2.0,
                                        std::sqrt(2.0 + root2) / 2.0,
                                        std::sqrt(2.0 + std::sqrt(2.0 - root2)) / 2.0,
                                        root2 / 2.0,
                                        std::sqrt(2.0 - std::sqrt(2.0 - root2)) / 2.0,
                                        std::sqrt(2.0 - root2) / 2.0,
                                        std::sqrt(2.0 - std::sqrt(2.0 + root2)) / 2.0,
                                        0.0};
  std::array<Point, kRimPoints> directions;
  for (int k = 0; k < kRimPoints; ++k) {
    Point direction{cosine[k % 8], cosine[8 - k % 8]};
    for (int quarter = 0; quarter < k / 8; ++quarter) direction = QuarterTurned(direction);
    directions[k] = direction;
  }
  return directions;
}

// ---- The game-style figure -----------------------------------------------------------------------
// One mark is laid out along +X (x along the axis, y across it) and turned onto the other axes. Its
// points (X̄ is X mirrored across the axis):
//   mark      T  (0.302, 0)   A  (0.34, ±0.125)   B  (0.427, ±0.06)   E  (0.802, 0)
//   outline   T' (0.212, 0)   A' (0.31, ±0.2)     B' (0.45, ±0.11)    E' (1.0, 0)
//
// The grey mark T A B E B̄ Ā: its tip T at 0.302 points at the centre, widest (A, ±0.125) at 0.34,
// ±0.06 across at the neck B (0.427), ending in the point E at 0.802. It is four triangles: the head
// T A Ā, the trapezoid A B B̄ Ā split along A B̄, and the tail B E B̄.
//
// The black outline T' A' B' E' B̄' Ā' reaches from 0.212 to 1.0 and is at most ±0.2 across. It is
// the ring between the mark and that silhouette (three quads per half, each split along its diagonal
// from the mark's point: 12 triangles) and a backing under the mark itself (the mark's own four
// triangles), so that the mark shows over black as its border does: 16 triangles.
//
// Drawn in one pass without culling, the black of all four marks comes first and the grey after it,
// so the grey lies on top. The figure is wound clockwise seen from +z (facing −z), except the ring's
// lower half: it is the upper half mirrored across the axis, which reverses its winding. Per mark:
// 14 triangles face −z and 6 face +z, 168 and 72 vertices for the four.
//
// Texture coordinates: every mark's outline box (0.212 … 1.0 along, ±0.2 across) maps onto the same
// atlas cell, u from 0.027 to 0.401 along the axis, v from 0.385 to 0.500 across it.

constexpr Point kTip{0.302, 0.0};
constexpr Point kBarb{0.34, 0.125};
constexpr Point kNeck{0.427, 0.06};
constexpr Point kEnd{0.802, 0.0};
constexpr Point kOutlineTip{0.212, 0.0};
constexpr Point kOutlineBarb{0.31, 0.2};
constexpr Point kOutlineNeck{0.45, 0.11};
constexpr Point kOutlineEnd{1.0, 0.0};
constexpr double kOutlineHalfWidth = 0.2;

using Triangle = std::array<Point, 3>;

// The mark's four triangles, clockwise.
constexpr std::array<Triangle, 4> kMarkTriangles = {{
    {kTip, kBarb, Mirrored(kBarb)},
    {kBarb, kNeck, Mirrored(kNeck)},
    {kBarb, Mirrored(kNeck), Mirrored(kBarb)},
    {kNeck, kEnd, Mirrored(kNeck)},
}};

// The ring's upper half, clockwise: the quads (inner i, outer i, outer i+1, inner i+1).
std::vector<Triangle> UpperRingTriangles() {
  const std::array<Point, 4> inner = {kTip, kBarb, kNeck, kEnd};
  const std::array<Point, 4> outer = {kOutlineTip, kOutlineBarb, kOutlineNeck, kOutlineEnd};
  std::vector<Triangle> triangles;
  for (std::size_t i = 0; i + 1 < inner.size(); ++i) {
    triangles.push_back({inner[i], outer[i], outer[i + 1]});
    triangles.push_back({inner[i], outer[i + 1], inner[i + 1]});
  }
  return triangles;
}

glm::vec2 AtlasUv(Point local) {
  const double along = (local.x - kOutlineTip.x) / (kOutlineEnd.x - kOutlineTip.x);
  const double across = (local.y + kOutlineHalfWidth) / (kOutlineHalfWidth + kOutlineHalfWidth);
  return {float(Lerp(0.027, 0.401, along)), float(Lerp(0.385, 0.500, across))};
}

// The marks on +X, −X, +Y and −Y, as quarter turns of the one along +X.
constexpr std::array<int, 4> kMarkQuarterTurns = {0, 2, 1, 3};

void AppendMarkTriangle(std::vector<Vertex>& vertices, const Triangle& local, int quarterTurns, glm::vec4 color) {
  std::array<Corner, 3> corners;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Point placed = local[i];
    for (int turn = 0; turn < quarterTurns; ++turn) placed = QuarterTurned(placed);
    corners[i] = {placed, AtlasUv(local[i])};
  }
  AppendTriangle(vertices, corners, color);
}

}  // namespace

std::vector<Vertex> DotModelVertices() {
  const glm::vec4 grey = Rgba255(178, 178, 178, 179);
  const glm::vec4 black = Rgba255(0, 0, 0, 76);
  const std::array<Point, kRimPoints> rim = RimDirections();
  std::vector<Vertex> vertices;
  for (int k = 0; k < kRimPoints; ++k) {
    const Point from = rim[k], to = rim[(k + 1) % kRimPoints];
    AppendTriangle(vertices,
                   {{{{0.0, 0.0}, kDotUv}, {Scaled(from, kDiscRadius), kDotUv}, {Scaled(to, kDiscRadius), kDotUv}}},
                   grey);
  }
  for (int k = 0; k < kRimPoints; ++k) {
    const Point from = rim[k], to = rim[(k + 1) % kRimPoints];
    const Corner inner{Scaled(from, kDiscRadius), kDotUv};
    const Corner outer{Scaled(from, kRingRadius), kDotUv};
    const Corner nextOuter{Scaled(to, kRingRadius), kDotUv};
    const Corner nextInner{Scaled(to, kDiscRadius), kDotUv};
    AppendTriangle(vertices, {inner, outer, nextOuter}, black);
    AppendTriangle(vertices, {inner, nextOuter, nextInner}, black);
  }
  return vertices;
}

std::vector<Vertex> SkyrimModelVertices() {
  const glm::vec4 grey = Rgba255(201, 202, 203, 179);
  const glm::vec4 black = Rgba255(0, 0, 0, 102);
  std::vector<Triangle> outline(kMarkTriangles.begin(), kMarkTriangles.end());
  const std::vector<Triangle> upperRing = UpperRingTriangles();
  outline.insert(outline.end(), upperRing.begin(), upperRing.end());
  for (const Triangle& triangle : upperRing)
    outline.push_back({Mirrored(triangle[0]), Mirrored(triangle[1]), Mirrored(triangle[2])});

  std::vector<Vertex> vertices;
  for (int turns : kMarkQuarterTurns)
    for (const Triangle& triangle : outline) AppendMarkTriangle(vertices, triangle, turns, black);
  for (int turns : kMarkQuarterTurns)
    for (const Triangle& triangle : kMarkTriangles) AppendMarkTriangle(vertices, triangle, turns, grey);
  return vertices;
}

}  // namespace ModelGenerator
