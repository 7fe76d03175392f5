#pragma once
// Stable sort of entries whose keys and values both fit in 32 bits (the IDs and offsets of every real
// executable) by key, within the entries' own storage: each entry is packed into one 64-bit word in
// the lower half of the array, a radix sort runs between the two halves, and the words are unpacked
// again. Fast, and no memory beyond the array itself.

#include <cstdint>

#include "offsets/key_value.h"

namespace Offsets {

constexpr std::uint64_t kLargestNarrowValue = 0xFFFFFFFF;

// Entries with equal keys stay in their order. `keyBits` is the bit width of the largest key.
void StableSortNarrowPairs(KeyValueArray& entries, unsigned keyBits);
// `inverse` becomes (value, key) of every entry, sorted by value, entries with equal values in their
// order. `valueBits` is the bit width of the largest value.
void SortInvertedNarrowPairs(const KeyValueArray& entries, KeyValueArray& inverse, unsigned valueBits);

}  // namespace Offsets
