#pragma once
// A fixed runtime-1.5.97 offset as the host's declarations give it, checked against the offset table
// when the plugin is built. An offset that the table lacks, or lists without an ID, would resolve to
// null in every game, so it fails the build instead; given with the ID its game thing has, it also
// fails when the table lists the offset under another ID. The offset can only be made at compile time,
// so no unchecked number reaches a game-address holder.

#include <cstdint>

#include "offsets/offset_id_table.h"

namespace Offsets {

namespace KitOffsetCheck {

// Not constexpr, and never defined: reaching one while a KitOffset is made stops the build, and the
// compiler's message names the reason.
void OffsetWithoutAnIdInTheTable();
void OffsetListedUnderAnotherId();

}  // namespace KitOffsetCheck

struct KitOffset {
  consteval KitOffset(std::uint64_t offset) : value(offset) {
    if (IdOfKitOffset(offset) == 0) KitOffsetCheck::OffsetWithoutAnIdInTheTable();
  }
  consteval KitOffset(std::uint64_t offset, std::uint64_t id) : KitOffset(offset) {
    if (IdOfKitOffset(offset) != id) KitOffsetCheck::OffsetListedUnderAnotherId();
  }

  // Public and constant, so that the offset can be a template argument.
  const std::uint64_t value;
};

}  // namespace Offsets
