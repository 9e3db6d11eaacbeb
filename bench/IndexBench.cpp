// The scan of a PGN file for its index, on a file named by TARNEL_INDEX_FILE (made by
// bench/make_big_pgn.py; bench/index_speed.sh runs it with the peak memory measured).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tools/PgnIndex.hpp"

namespace {

void ScanPgnFile(benchmark::State& state) {
  const char* path = std::getenv("TARNEL_INDEX_FILE");
  if (path == nullptr) {
    state.SkipWithError("TARNEL_INDEX_FILE names no PGN file");
    return;
  }
  std::uint64_t bytes = 0;
  std::size_t games = 0;
  for (auto _ : state) {
    const tarnel::PgnIndex index = tarnel::ScanPgnFile(path);
    if (!index.Error.empty()) {
      state.SkipWithError(index.Error.c_str());
      return;
    }
    bytes += index.FileSize;
    games = index.Games.size();
    benchmark::DoNotOptimize(index.Games.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(ScanPgnFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
