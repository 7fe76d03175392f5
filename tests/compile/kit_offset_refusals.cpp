// Each case names a game address in a way the build must refuse; the test of a case passes only when
// compiling it fails for that case's reason. ACCEPTED compiles the forms the plugin uses, so that a
// refusal is known to come from the check and not from a broken harness.
#include <cstdint>

#include "offsets/lazy_address.h"

#if defined(ACCEPTED)
constexpr Offsets::KitOffset named{0x2EC59B8, 514642};
const Offsets::LazyAddress<void*> holder{0x2F26EF8};
const Offsets::LazyAddress<void*> namedHolder{named};
void** const member = Offsets::MemberFunctionAddress<0xC02260>();
#elif defined(OFFSET_BETWEEN_ROWS)
const Offsets::LazyAddress<void*> holder{0x2F26EF9};
#elif defined(ROW_WITHOUT_ID)
const Offsets::LazyAddress<void*> holder{0x1D2050};
#elif defined(MEMBER_FUNCTION_NOT_IN_TABLE)
void** const member = Offsets::MemberFunctionAddress<0xC02261>();
#elif defined(ANOTHER_ROWS_ID)
constexpr Offsets::KitOffset named{0x2EC59B8, 514706};
#elif defined(OFFSET_KNOWN_ONLY_AT_RUN_TIME)
std::uint64_t OffsetReadAtRunTime();
const Offsets::LazyAddress<void*> holder{OffsetReadAtRunTime()};
#endif
