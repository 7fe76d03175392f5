// The in-game menu's setting look-ups: one get and one set look-up of a key in its table, which hash
// the key text in place and allocate nothing, beside the save of the whole settings file that every
// setter that finds its key makes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation/allocation_counter.h"
#include "config/settings_file.h"
#include "config/user_config.h"
#include "menu/setting_keys.h"
#include "sim/scratch_directory.h"

namespace {

// One of the longest keys, as the menu script's string handle holds it.
const char kKey[] = "SneakingCombat:Melee:ZoomOffset";

template <typename Table>
void Lookup(benchmark::State& state, const Table& table) {
  const char* key = kKey;
  if (table.Find(key) == nullptr) {
    state.SkipWithError("the key is not in the table");
    return;
  }
  const std::int64_t allocationsBefore = allocation::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(table.Find(key));
  }
  const std::int64_t allocations = allocation::Allocations() - allocationsBefore;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("a look-up allocated");
}

void MenuKeyGetLookup(benchmark::State& state) { Lookup(state, MCM::floatGetters); }
BENCHMARK(MenuKeyGetLookup);

void MenuKeySetLookup(benchmark::State& state) { Lookup(state, MCM::floatSetters); }
BENCHMARK(MenuKeySetLookup);

// What a setter that finds its key costs beyond the look-up: the whole record to JSON, a temporary
// file pushed to the disk, and the rename into place.
void SettingsFileSave(benchmark::State& state) {
  const sim::ScratchDirectory scratch;
  *Config::GetCurrentConfig() = Config::UserConfig();
  for (auto _ : state) Config::SaveCurrentConfig();
}
BENCHMARK(SettingsFileSave)->Unit(benchmark::kMicrosecond);

}  // namespace
