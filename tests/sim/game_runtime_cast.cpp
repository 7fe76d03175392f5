/*
 * Answers the game's runtime cast from a list of registered objects instead of real type
 * information. Cast turns the two type records into offsets from the main module, checks that the
 * pair is known, then looks for the object registered under the target record.
 */
#include "sim/game_runtime_cast.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "sim/system.h"

namespace sim {

namespace {

struct RecordPair {
  std::uint64_t from;
  std::uint64_t to;
};

// Direction matters: a cast from actor to reference is not listed and gives null.
constexpr RecordPair kPairs[] = {
    {kMagicItemRecord, kSpellItemRecord},
    {kReferenceRecord, kActorRecord},
    {kSceneObjectRecord, kCameraRecord},
    {kSceneObjectRecord, kSceneNodeRecord},
};

std::vector<std::pair<const void*, std::uint64_t>>& Targets() {
  static std::vector<std::pair<const void*, std::uint64_t>> targets;
  return targets;
}

int calls = 0;

std::uint64_t RecordOffset(const void* record) { return reinterpret_cast<std::uintptr_t>(record) - MainModuleBase(); }

void* Cast(void* object, std::int32_t, const void* fromType, const void* toType, std::int32_t) {
  // Counted before the null check, so casts of null are included.
  ++calls;
  if (object == nullptr) return nullptr;
  const std::uint64_t from = RecordOffset(fromType);
  const std::uint64_t to = RecordOffset(toType);
  const bool knownPair = std::any_of(std::begin(kPairs), std::end(kPairs),
                                     [&](const RecordPair& p) { return p.from == from && p.to == to; });
  if (!knownPair) return nullptr;
  const auto& targets = Targets();
  // Object and record must both match: a player registered as an actor casts from reference to
  // actor, but gives null from magic item to spell.
  const bool isTarget = std::any_of(targets.begin(), targets.end(),
                                    [&](const auto& target) { return target.first == object && target.second == to; });
  return isTarget ? object : nullptr;
}

}  // namespace

void* RuntimeCastFunction() { return reinterpret_cast<void*>(&Cast); }

int RuntimeCastCalls() { return calls; }

void RegisterCastTarget(const void* object, std::uint64_t record) { Targets().emplace_back(object, record); }

void UnregisterCastTarget(const void* object) {
  auto& targets = Targets();
  // Removes the address under every record it was registered with.
  targets.erase(std::remove_if(targets.begin(), targets.end(), [&](const auto& t) { return t.first == object; }),
                targets.end());
}

}  // namespace sim
