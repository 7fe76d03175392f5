#include "offsets/database_maps.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "offsets/narrow_pair_sort.h"
#include "offsets/pair_sort.h"

namespace Offsets {

namespace {

// Both maps keep the last of equal keys, so each sort must leave equal keys in file order.

struct EntryRanges {
  std::uint64_t largestId = 0;
  std::uint64_t largestOffset = 0;
  bool idsAscend = true;  // in file order
};

EntryRanges MeasureEntries(const KeyValueArray& entries) {
  EntryRanges ranges;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    ranges.largestId = std::max(ranges.largestId, entries[index].key);
    ranges.largestOffset = std::max(ranges.largestOffset, entries[index].value);
    if (index > 0 && entries[index].key < entries[index - 1].key) ranges.idsAscend = false;
  }
  return ranges;
}

unsigned KeyBits(std::uint64_t largest) { return static_cast<unsigned>(std::bit_width(largest)); }

// IDs or offsets of 32 bits and more: sort whole entries in place by (key, something that grows with
// the file position). Slower, and for IDs out of order a position index of four bytes an entry more.
void SortWideEntries(KeyValueArray& entries, bool idsAscend, KeyValueArray& byOffset) {
  byOffset.resize(entries.size());
  for (std::size_t index = 0; index < entries.size(); ++index) byOffset[index] = {entries[index].value, entries[index].key};
  if (idsAscend) {
    SortPairs(byOffset);  // the ID itself grows with the file position
    return;
  }
  const std::size_t count = entries.size();
  for (std::size_t index = 0; index < count; ++index) {
    byOffset[index].value = index;
    entries[index].value = index;
  }
  SortPairs(entries);
  // Each entry's offset and ID back through its file position.
  std::vector<std::uint32_t> sortedIndexOfEntry(count);  // entry counts are signed 32-bit
  for (std::size_t index = 0; index < count; ++index) {
    sortedIndexOfEntry[entries[index].value] = static_cast<std::uint32_t>(index);
    entries[index].value = byOffset[entries[index].value].key;
  }
  SortPairs(byOffset);
  for (KeyValue& pair : byOffset) pair.value = entries[sortedIndexOfEntry[pair.value]].key;
}

}  // namespace

void BuildDatabaseMaps(KeyValueArray&& entries, FlatMap& idToOffset, FlatMap& offsetToId) {
  const EntryRanges ranges = MeasureEntries(entries);
  KeyValueArray byOffset;
  if (ranges.largestId <= kLargestNarrowValue && ranges.largestOffset <= kLargestNarrowValue) {
    SortInvertedNarrowPairs(entries, byOffset, KeyBits(ranges.largestOffset));
    if (!ranges.idsAscend) StableSortNarrowPairs(entries, KeyBits(ranges.largestId));
  } else {
    SortWideEntries(entries, ranges.idsAscend, byOffset);
  }
  idToOffset.AssignSorted(std::move(entries));
  offsetToId.AssignSorted(std::move(byOffset));
}

}  // namespace Offsets
