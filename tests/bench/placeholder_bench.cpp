/*
 * Supplies the program's main, which runs the registered benchmarks, and times an empty loop.
 */
#include <benchmark/benchmark.h>
static void Nothing(benchmark::State& state) { for (auto _ : state) benchmark::DoNotOptimize(0); }
BENCHMARK(Nothing);
BENCHMARK_MAIN();
