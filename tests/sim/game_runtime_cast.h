#pragma once
// The game's run-time type cast. The game names classes by type records that lie at fixed offsets
// from its main module; the simulated one answers for the record pairs the plugin casts between, and
// only for objects that were made as the target class.

#include <cstdint>

namespace sim {

inline constexpr std::uint64_t kRuntimeCastId = 102238;

// Type records, as offsets from the main module base.
inline constexpr std::uint64_t kMagicItemRecord = 0x1E10E30;
inline constexpr std::uint64_t kSpellItemRecord = 0x1E117F0;
inline constexpr std::uint64_t kReferenceRecord = 0x1E13798;
inline constexpr std::uint64_t kActorRecord = 0x1E14AD8;
inline constexpr std::uint64_t kSceneObjectRecord = 0x1E14690;
inline constexpr std::uint64_t kCameraRecord = 0x1E9A820;
inline constexpr std::uint64_t kSceneNodeRecord = 0x1E149C8;

// The routine's address, for the address database.
void* RuntimeCastFunction();
// How often the routine has run.
int RuntimeCastCalls();

// While registered, `object` passes casts to the class of `record` from that class's source record.
void RegisterCastTarget(const void* object, std::uint64_t record);
void UnregisterCastTarget(const void* object);

}  // namespace sim
