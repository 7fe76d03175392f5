#include "offsets/flat_map.h"

#include <algorithm>
#include <utility>

namespace Offsets {

namespace {

constexpr std::size_t kGroup = 16;

// Of the sorted keys at first..last (at most sixteen, the last at least `key`), how many lie below
// `key`: three probes pick the quarter, three more the place within it. The probes of each step are
// independent loads, so a group of entries costs one wait on memory, not four.
template <class KeyAt>
std::size_t CountBelow(std::size_t first, std::size_t last, std::uint64_t key, KeyAt keyAt) {
  auto below = [&](std::size_t index) -> std::size_t { return keyAt(std::min(index, last)) < key; };
  const std::size_t quarter = 4 * (below(first + 3) + below(first + 7) + below(first + 11));
  const std::size_t start = first + quarter;
  return quarter + below(start) + below(start + 1) + below(start + 2);
}

}  // namespace

const std::uint64_t* FlatMap::Find(std::uint64_t key) const {
  if (entries.empty() || key > entries.back().key) return nullptr;
  std::size_t group = 0;
  for (std::size_t level = levelStarts.size() - 1; level-- > 0;) {
    const std::uint64_t* keys = groupLastKeys.data() + levelStarts[level];
    const std::size_t first = group * kGroup;
    const std::size_t last = std::min(first + kGroup, levelStarts[level + 1] - levelStarts[level]) - 1;
    group = first + CountBelow(first, last, key, [keys](std::size_t index) { return keys[index]; });
  }
  const std::size_t first = group * kGroup;
  const std::size_t last = std::min(first + kGroup, entries.size()) - 1;
  const KeyValue* data = entries.data();
  const std::size_t position = first + CountBelow(first, last, key, [data](std::size_t index) { return data[index].key; });
  return entries[position].key == key ? &entries[position].value : nullptr;
}

void FlatMap::Clear() {
  KeyValueArray().swap(entries);
  std::vector<std::uint64_t>().swap(groupLastKeys);
  levelStarts.clear();
}

void FlatMap::AssignSorted(KeyValueArray&& sorted) {
  auto sameKey = [](const KeyValue& a, const KeyValue& b) { return a.key == b.key; };
  // Most databases repeat no key: then nothing moves.
  auto kept = std::adjacent_find(sorted.begin(), sorted.end(), sameKey);
  for (auto next = kept; next != sorted.end(); ++next) {
    const bool lastOfItsKey = next + 1 == sorted.end() || next[1].key != next->key;
    if (lastOfItsKey) *kept++ = *next;
  }
  // No shrink: a copy would raise the peak of the load, and the array is as big as the file made it.
  sorted.erase(kept, sorted.end());
  entries = std::move(sorted);
  BuildSearchIndex();
}

void FlatMap::BuildSearchIndex() {
  std::size_t indexKeys = 0;
  for (std::size_t keys = entries.size(); keys > kGroup; keys = (keys + kGroup - 1) / kGroup) indexKeys += (keys + kGroup - 1) / kGroup;
  groupLastKeys.clear();
  groupLastKeys.reserve(indexKeys);
  levelStarts.assign(1, 0);
  std::size_t below = entries.size();  // keys in the level under the one being built
  auto keyBelow = [this](std::size_t level, std::size_t index) {
    return level == 0 ? entries[index].key : groupLastKeys[levelStarts[level - 1] + index];
  };
  for (std::size_t level = 0; below > kGroup; ++level) {
    for (std::size_t first = 0; first < below; first += kGroup)
      groupLastKeys.push_back(keyBelow(level, std::min(first + kGroup, below) - 1));
    levelStarts.push_back(groupLastKeys.size());
    below = levelStarts[level + 1] - levelStarts[level];
  }
}

}  // namespace Offsets
