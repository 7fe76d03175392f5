// The split of a line list into the batches of the line drawer's two alternating buffers.
#include "render/line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Batch {
  std::uint32_t buffer;
  std::size_t first;
  std::size_t count;
  // Lets EXPECT_EQ compare whole vectors of batches, order included.
  bool operator==(const Batch&) const = default;
};
void PrintTo(const Batch& batch, std::ostream* out) {
  *out << "{buffer " << batch.buffer << ", lines " << batch.first << " + " << batch.count << "}";
}

struct SplitCase {
  std::size_t lines;
  std::vector<Batch> batches;
};
void PrintTo(const SplitCase& split, std::ostream* out) { *out << split.lines << " lines"; }

class LineBatches : public testing::TestWithParam<SplitCase> {};

TEST_P(LineBatches, SplitIntoBatchesOfAtMost64LinesInAlternatingBuffers) {
  // The lines are default values, since the split depends on their number alone.
  const std::vector<Render::Line> lines(GetParam().lines);
  std::vector<Batch> batches;
  Render::ForEachLineBatch(lines, [&](std::uint32_t buffer, std::span<const Render::Line> batch) {
    // The subtraction gives the index of the batch's first line. It holds only because each batch
    // is a view into `lines`; a copied batch would make it meaningless.
    batches.push_back({buffer, static_cast<std::size_t>(batch.data() - lines.data()), batch.size()});
  });
  EXPECT_EQ(batches, GetParam().batches);
}

// The sizes sit on both sides of the limit of 64. With 129 lines the batches start at 0, 64 and
// 128, and the last, of one line, returns to buffer 0. An empty list yields no batch at all.
INSTANTIATE_TEST_SUITE_P(Lists, LineBatches,
                         testing::Values(SplitCase{0, {}}, SplitCase{1, {{0, 0, 1}}}, SplitCase{64, {{0, 0, 64}}},
                                         SplitCase{65, {{0, 0, 64}, {1, 64, 1}}},
                                         SplitCase{128, {{0, 0, 64}, {1, 64, 64}}},
                                         SplitCase{129, {{0, 0, 64}, {1, 64, 64}, {0, 128, 1}}}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                           return std::to_string(info.param.lines) + "Lines";
                         });

// The constructor takes three coordinates and adds w = 1, which lets a matrix's translation act on
// the point.
TEST(LinePoint, IsAPositionWithAFourthComponentOfOne) {
  const Render::Point point({1.0f, 2.0f, 3.0f}, {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(point.pos, glm::vec4(1.0f, 2.0f, 3.0f, 1.0f));
  EXPECT_EQ(point.col, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
