#pragma once
// The two maps of an address database built from its entries in file order, within the memory of the
// two maps themselves.

#include "offsets/flat_map.h"
#include "offsets/key_value.h"

namespace Offsets {

// `entries` holds (ID, offset) in file order. Afterwards `idToOffset` holds the last offset read for
// each ID and `offsetToId` the last ID read for each offset.
void BuildDatabaseMaps(KeyValueArray&& entries, FlatMap& idToOffset, FlatMap& offsetToId);

}  // namespace Offsets
