// Loading and searching an address database the size of a real one: a million entries coded as the
// game's files code them. The load runs while the game starts, so it is measured per entry, with the
// most memory it holds at once, against a loader built on node-based ordered maps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "allocation/allocation_counter.h"
#include "offsets/address_database.h"
#include "offsets/database_file.h"
#include "sim/address_database_writer.h"
#include "sim/scratch_directory.h"

namespace {

constexpr int kEntries = 1'000'000;

enum class IdOrder {
  Ascending,        // each ID above the one before
  MostlyAscending,  // with one entry in two hundred stepping back
};

// Runtime 1.5.97.<build>: one file per ID order.
std::int32_t BuildOf(IdOrder order) { return order == IdOrder::Ascending ? 0 : 1; }

struct GeneratedDatabases {
  sim::ScratchDirectory folder;
  std::vector<std::uint64_t> ids;  // of the ascending file, in file order

  GeneratedDatabases() {
    for (const IdOrder order : {IdOrder::Ascending, IdOrder::MostlyAscending}) {
      std::mt19937_64 random(1597);
      auto chance = [&random](int percent) { return static_cast<int>(random() % 1000) < percent * 10; };
      sim::AddressDatabaseWriter writer;
      std::uint64_t id = 10;
      std::uint64_t offset = 0x1000;
      for (int index = 0; index < kEntries; ++index) {
        // IDs: mostly the next one, often a small step, now and then a jump that takes an absolute code.
        if (order == IdOrder::MostlyAscending && random() % 200 == 0) id -= 1 + random() % 200;
        else if (chance(85)) id += 1;
        else if (chance(87)) id += 2 + random() % 19;
        else if (chance(99)) id += 21 + random() % 280;
        else id += 70000 + random() % 130000;
        // Offsets: anywhere in a 50 MB executable, near the previous one, or the next slots of a table.
        if (chance(60)) offset = 0x1000 + random() % 0x3000000;
        else if (chance(60)) offset = 0x1000 + (offset - 0x1000 + random() % 0x20000) % 0x3000000;
        else offset = (offset & ~std::uint64_t{7}) + 8 * (1 + random() % 32);
        writer.Add(id, offset);
        if (order == IdOrder::Ascending) ids.push_back(id);
      }
      writer.Write(sim::AddressDatabasePath(1, 5, 97, BuildOf(order)));
    }
  }
};

const GeneratedDatabases& Databases() {
  static const GeneratedDatabases databases;  // made once, at the first benchmark that needs them
  return databases;
}

double Nanoseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::nano>(duration).count();
}

// Loads a fresh `Database` with `load` in every iteration: the time of the load alone, per entry, and the
// most it held at once beyond what was there before.
template <class Database, class Load>
void MeasureLoads(benchmark::State& state, Load load) {
  Databases();
  double loadNanoseconds = 0;
  std::int64_t peakBytes = 0;
  for (auto _ : state) {
    auto database = std::make_unique<Database>();
    const allocation::PeakMeter meter;
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = load(*database);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!loaded) state.SkipWithError("the generated database did not load");
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    loadNanoseconds += Nanoseconds(elapsed);
    peakBytes = std::max(peakBytes, meter.PeakAboveStart());
  }
  state.counters["ns_per_entry"] = loadNanoseconds / (static_cast<double>(state.iterations()) * kEntries);
  state.counters["peak_MB"] = static_cast<double>(peakBytes) / 1e6;
}

void AddressDatabaseLoad(benchmark::State& state, IdOrder order) {
  MeasureLoads<Offsets::IdDatabase>(state, [order](Offsets::IdDatabase& database) {
    return database.LoadFile(1, 5, 97, BuildOf(order));
  });
}
BENCHMARK_CAPTURE(AddressDatabaseLoad, ascending_ids, IdOrder::Ascending)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AddressDatabaseLoad, mostly_ascending_ids, IdOrder::MostlyAscending)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same file into two node-based ordered maps, through the same file decoding.
struct OrderedMapDatabase {
  std::map<std::uint64_t, std::uint64_t> idToOffset;
  std::map<std::uint64_t, std::uint64_t> offsetToId;

  bool Load(const std::filesystem::path& path) {
    Offsets::DatabaseFile file;
    std::int32_t version[4] = {};
    std::string moduleName;
    std::int32_t pointerSize = 0;
    std::int32_t entryCount = 0;
    if (!file.Open(path) || !file.ReadFormat() || !file.ReadVersion(version) || !file.ReadModuleName(moduleName) ||
        !file.ReadPointerSizeAndEntryCount(pointerSize, entryCount))
      return false;
    Offsets::KeyValueArray entries;
    if (!file.ReadEntries(entryCount, entries)) return false;
    for (const auto& [id, offset] : entries) {
      idToOffset.insert_or_assign(id, offset);
      offsetToId.insert_or_assign(offset, id);
    }
    return true;
  }
};

void OrderedMapLoad(benchmark::State& state, IdOrder order) {
  MeasureLoads<OrderedMapDatabase>(state, [order](OrderedMapDatabase& database) {
    return database.Load(sim::AddressDatabasePath(1, 5, 97, BuildOf(order)));
  });
}
BENCHMARK_CAPTURE(OrderedMapLoad, ascending_ids, IdOrder::Ascending)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrderedMapLoad, mostly_ascending_ids, IdOrder::MostlyAscending)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Addresses of IDs drawn at random from the database, over all of it (every look-up reaches memory
// far beyond the caches), and over the few hundred IDs a plugin resolves (they stay cached).
void AddressDatabaseLookUp(benchmark::State& state) {
  const GeneratedDatabases& databases = Databases();
  Offsets::IdDatabase database;
  if (!database.LoadFile(1, 5, 97, BuildOf(IdOrder::Ascending))) state.SkipWithError("the database did not load");
  std::mt19937_64 random(75446);
  std::vector<std::uint64_t> pool(static_cast<std::size_t>(state.range(0)));
  for (std::uint64_t& id : pool) id = databases.ids[random() % databases.ids.size()];
  std::vector<std::uint64_t> wanted(1 << 20);
  for (std::uint64_t& id : wanted) id = pool[random() % pool.size()];
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(database.AddressOf(wanted[next]));
    next = (next + 1) & (wanted.size() - 1);
  }
}
BENCHMARK(AddressDatabaseLookUp)->ArgName("distinct_ids")->Arg(kEntries)->Arg(400);

}  // namespace
