#pragma once
// The game's run-time type cast: a game object viewed as another of its classes, or null when it is
// not one. The classes are named by the game's type records, which stay fixed runtime-1.5.97 offsets
// from the main module base: the routine takes them as they are, nothing translates them.

#include <cstdint>

#include "offsets/lazy_address.h"

using GameRuntimeCastRoutine = void* (*)(void* object, std::int32_t tableOffset, const void* fromType,
                                         const void* toType, std::int32_t isReference);

inline constexpr Offsets::KitOffset kGameRuntimeCastOffset{0x134BDB0, 102238};
inline const Offsets::LazyAddress<GameRuntimeCastRoutine> GameRuntimeCast{kGameRuntimeCastOffset};

namespace GameTypeRecords {

inline constexpr std::uint64_t kMagicItem = 0x1E10E30;
inline constexpr std::uint64_t kSpellItem = 0x1E117F0;
inline constexpr std::uint64_t kReference = 0x1E13798;
inline constexpr std::uint64_t kActor = 0x1E14AD8;
inline constexpr std::uint64_t kSceneObject = 0x1E14690;
inline constexpr std::uint64_t kSceneNode = 0x1E149C8;
inline constexpr std::uint64_t kCamera = 0x1E9A820;

}  // namespace GameTypeRecords

namespace Game {

inline const void* TypeRecord(std::uint64_t offset) {
  return reinterpret_cast<const void*>(Offsets::MainModuleBase() + offset);
}

// Null as well when the database lacks the routine.
template <class To, class From>
To* RuntimeCast(From* object, std::uint64_t fromRecord, std::uint64_t toRecord) {
  const GameRuntimeCastRoutine cast = GameRuntimeCast.Get();
  if (cast == nullptr) return nullptr;
  return static_cast<To*>(cast(static_cast<void*>(object), 0, TypeRecord(fromRecord), TypeRecord(toRecord), 0));
}

}  // namespace Game
