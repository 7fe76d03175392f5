#pragma once
// An ordered map from unsigned 64-bit keys to unsigned 64-bit values, kept as one sorted array: a
// database of hundreds of thousands of entries then costs 16 bytes an entry and one allocation. A
// look-up allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "offsets/key_value.h"

namespace Offsets {

class FlatMap {
 public:
  // The value of `key`, or null when the map lacks it.
  const std::uint64_t* Find(std::uint64_t key) const;

  // In ascending order of key.
  const KeyValue* begin() const { return entries.data(); }
  const KeyValue* end() const { return entries.data() + entries.size(); }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

  // Empties the map and gives its memory back.
  void Clear();
  // Takes entries sorted by key and, within one key, in the order they were added; of each key the
  // last entry stays, as if each had overwritten the one before.
  void AssignSorted(KeyValueArray&& sorted);

 private:
  void BuildSearchIndex();

  KeyValueArray entries;
  // A binary search of a large array waits on main memory at nearly every step. The last key of
  // every group of sixteen entries, then of every group of sixteen of those, and so on, is small
  // enough to stay cached and leads to the one group of entries that can hold a key: levels from
  // the finest (over the entries) to the coarsest (sixteen keys at most), one after the other.
  std::vector<std::uint64_t> groupLastKeys;
  std::vector<std::size_t> levelStarts;  // into groupLastKeys, and its size at the end
};

}  // namespace Offsets
