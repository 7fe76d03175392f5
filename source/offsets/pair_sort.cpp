#include "offsets/pair_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace Offsets {

namespace {

constexpr unsigned kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
// Below this a comparison sort is faster than another counting pass.
constexpr std::size_t kComparisonSortBelow = 64;

std::size_t Digit(std::uint64_t key, unsigned shift) { return static_cast<std::size_t>((key >> shift) & (kBuckets - 1)); }

void SortRange(KeyValue* first, KeyValue* last) {
  const auto size = static_cast<std::size_t>(last - first);
  if (size < kComparisonSortBelow) {
    std::sort(first, last);
    return;
  }
  // Sort on the highest bits in which the keys of this range differ: the bits above them are shared,
  // so a range of offsets within a few megabytes takes two passes instead of eight.
  std::uint64_t common = ~std::uint64_t{0};
  std::uint64_t any = 0;
  for (const KeyValue* pair = first; pair != last; ++pair) {
    common &= pair->key;
    any |= pair->key;
  }
  const std::uint64_t differing = common ^ any;
  if (differing == 0) {
    std::sort(first, last);  // one key: order by value
    return;
  }
  const unsigned highestBit = 63 - static_cast<unsigned>(std::countl_zero(differing));
  const unsigned shift = highestBit >= kDigitBits ? highestBit - (kDigitBits - 1) : 0;

  std::array<std::size_t, kBuckets> bucketEnd{};
  for (const KeyValue* pair = first; pair != last; ++pair) ++bucketEnd[Digit(pair->key, shift)];
  std::array<std::size_t, kBuckets> next{};
  std::size_t position = 0;
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    next[bucket] = position;
    position += bucketEnd[bucket];
    bucketEnd[bucket] = position;
  }
  // Move every pair into its bucket by following cycles of displaced pairs.
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    while (next[bucket] < bucketEnd[bucket]) {
      KeyValue moving = first[next[bucket]];
      std::size_t home = Digit(moving.key, shift);
      while (home != bucket) {
        std::swap(moving, first[next[home]++]);
        home = Digit(moving.key, shift);
      }
      first[next[bucket]++] = moving;
    }
  }
  std::size_t begin = 0;
  for (const std::size_t end : bucketEnd) {
    if (end - begin > 1) SortRange(first + begin, first + end);
    begin = end;
  }
}

}  // namespace

void SortPairs(std::span<KeyValue> pairs) { SortRange(pairs.data(), pairs.data() + pairs.size()); }

}  // namespace Offsets
