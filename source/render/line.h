#pragma once
// The coloured line segments the line drawer uploads as they are, two vertices a line, and their
// split into batches of the drawer's two alternating vertex buffers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Render {

struct Point {
  glm::vec4 pos{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 col{0.0f};

  Point() = default;
  // `color` holds red, green, blue and alpha from 0 to 1.
  Point(const glm::vec3& position, const glm::vec4& color) : pos(position, 1.0f), col(color) {}
};
static_assert(sizeof(Point) == 32);

struct Line {
  Point start;
  Point end;
};
static_assert(sizeof(Line) == 64);

// A line buffer holds 128 vertices: one batch is at most 64 lines.
inline constexpr std::size_t kLinesPerBatch = 64;

// Calls drawBatch(buffer, batch) for consecutive batches of `lines`, each at most kLinesPerBatch long,
// with buffers 0 and 1 taking turns: a batch never maps the buffer the draw before it reads.
template <class DrawBatch>
void ForEachLineBatch(std::span<const Line> lines, DrawBatch&& drawBatch) {
  std::uint32_t batch = 0;
  for (std::size_t first = 0; first < lines.size(); first += kLinesPerBatch, ++batch)
    drawBatch(batch & 1u, lines.subspan(first, std::min(kLinesPerBatch, lines.size() - first)));
}

}  // namespace Render
