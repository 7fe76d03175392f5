#pragma once
// In-place sort of (key, value) entries in ascending order of key, then value, for any 64-bit keys and
// values: a most-significant-digit radix sort with no buffer the size of the input. Entries whose keys
// and values fit in 32 bits take the faster narrow sort instead.

#include <span>

#include "offsets/key_value.h"

namespace Offsets {

void SortPairs(std::span<KeyValue> pairs);

}  // namespace Offsets
