#pragma once
// Writing over the entry of a function that other threads may be entering at that moment. Each store
// leaves the entry holding the old instructions, the whole new ones, or a jump to itself that holds an
// entering thread until the new instructions are whole; never a jump's opcode over part of the old
// bytes. The entry's pages must be writable.
//
// What stays open without holding the other threads: a thread that already fetched an instruction of
// the bytes being replaced, or that will return into them from a call among them, runs on into
// whatever those bytes hold by then. A thread held at the entry spins for as long as the writer takes
// from its first store to its last: a moment, unless the system preempts the writer in between.

#include <cstddef>
#include <cstdint>

namespace Detours {

void StoreEntry(std::uint8_t* entry, const std::uint8_t* bytes, std::size_t length);

}  // namespace Detours
