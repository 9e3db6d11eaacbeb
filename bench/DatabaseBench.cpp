// The database's work on a large PGN file: the scan that lists its games, the search by
// position over all of them, and the game list's filter and sort. The file is named by
// TARNEL_DATABASE (bench/make_database.py writes one), e.g.
//   TARNEL_DATABASE=/tmp/db.pgn build/bench/tarnel_database_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/Fen.hpp"
#include "tools/PgnIndex.hpp"
#include "tools/database/GameOpenings.hpp"
#include "tools/database/GameRows.hpp"
#include "tools/database/IndexFile.hpp"
#include "tools/database/MainLines.hpp"
#include "tools/database/MainLinesFile.hpp"
#include "tools/database/PositionSearch.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace {

using namespace tarnel;

const char* const kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
const char* const kAfterE4E5Nf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
const char* const kAfterE4C5Nf3 = "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
// Few pieces and no pawn: nothing rules a game out early, every main line is played through.
const char* const kRookEnding = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";
// A middlegame position of one game of the file: few others reach it.
const char* const kMiddlegame = "2r1k2r/3nqppp/1p2p3/1P1p4/Q2Pn3/3BPN2/P4PPP/R3K2R w KQ - 2 16";

const std::string& DatabasePath() {
  static const std::string path =
      std::getenv("TARNEL_DATABASE") ? std::getenv("TARNEL_DATABASE") : "";
  return path;
}

const PgnIndex& Indexed() {
  static const PgnIndex index = ScanPgnFile(DatabasePath());
  return index;
}

bool Usable(benchmark::State& state) {
  if (DatabasePath().empty() || Indexed().Games.empty()) {
    state.SkipWithError("TARNEL_DATABASE names no PGN file of games");
    return false;
  }
  return true;
}

void ScanTheFile(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScanPgnFile(DatabasePath()).Games.size());
  }
  state.counters["games"] = static_cast<double>(Indexed().Games.size());
}
BENCHMARK(ScanTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

const MainLines& Lines() {
  static std::atomic<std::uint64_t> done{0};
  static const MainLines lines = MainLines::Read(Indexed(), done, std::atomic<bool>{false});
  return lines;
}

// The main lines of every game, read once before the first search.
void ReadMainLines(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  std::atomic<std::uint64_t> done{0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(MainLines::Read(Indexed(), done, std::atomic<bool>{false}).Count());
  }
}
BENCHMARK(ReadMainLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main lines read again from the cache, as the first search after the file opens again.
void LoadMainLinesKept(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  const boost::filesystem::path file = MainLinesFileOf(
      boost::filesystem::temp_directory_path() / "tarnel-bench-cache", DatabasePath());
  SaveMainLines(Lines(), Indexed(), file);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadMainLines(file, Indexed())->Count());
  }
}
BENCHMARK(LoadMainLinesKept)->Unit(benchmark::kMillisecond)->UseRealTime();

// The index written to the cache, as after the first scan of the file.
void SaveTheIndex(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  const boost::filesystem::path file =
      IndexFileOf(boost::filesystem::temp_directory_path() / "tarnel-bench-cache", DatabasePath());
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveIndexFile(Indexed(), file));
  }
}
BENCHMARK(SaveTheIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file opened again, its index kept on disk in a cache folder of the benchmark's.
void OpenWithTheIndex(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  const boost::filesystem::path cache =
      boost::filesystem::temp_directory_path() / "tarnel-bench-cache";
  state.counters["games"] = static_cast<double>(IndexPgnFile(DatabasePath(), cache).Games.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(IndexPgnFile(DatabasePath(), cache).Games.size());
  }
}
BENCHMARK(OpenWithTheIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// A letter typed in the filter of the whole list, then the next ("Carlsen" as typed).
void TypeInTheFilter(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  GameRows rows(Indexed());
  const std::string typed = "Carlsen";
  std::size_t letters = 0;
  for (auto _ : state) {
    rows.Filter(typed.substr(0, letters % typed.size() + 1));
    ++letters;
    benchmark::DoNotOptimize(rows.Count());
  }
}
BENCHMARK(TypeInTheFilter)->Unit(benchmark::kMillisecond);

void FindAPosition(benchmark::State& state, const char* fen) {
  if (!Usable(state)) {
    return;
  }
  Lines();
  std::size_t found = 0;
  for (auto _ : state) {
    found = FindPosition(Lines(), fen).Games.size();
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(FindAPosition, Start, model::kStartFen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindAPosition, AfterE4E5, kAfterE4E5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindAPosition, AfterE4E5Nf3, kAfterE4E5Nf3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindAPosition, SicilianAfterNf3, kAfterE4C5Nf3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindAPosition, Middlegame, kMiddlegame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindAPosition, RookEnding, kRookEnding)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void FilterAndSort(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  for (auto _ : state) {
    GameRows rows(Indexed());
    rows.Filter("carlsen 2014");
    rows.SortBy(ColumnOf(IndexedTag::Date));
    benchmark::DoNotOptimize(rows.Count());
  }
}
BENCHMARK(FilterAndSort)->Unit(benchmark::kMillisecond);

// Every game sorted by a column for the first time: each game's key in the column's order is
// made, then the list sorted by them.
void FirstSort(benchmark::State& state, IndexedTag tag) {
  if (!Usable(state)) {
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<GameRows>(Indexed());
    state.ResumeTiming();
    rows->Sort(ColumnOf(tag), true);
    benchmark::DoNotOptimize(rows->Count());
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(FirstSort, ByWhite, IndexedTag::White)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstSort, ByEvent, IndexedTag::Event)->Unit(benchmark::kMillisecond);

// Every game sorted again by a text column and by a number column.
void SortAll(benchmark::State& state, IndexedTag tag) {
  if (!Usable(state)) {
    return;
  }
  GameRows rows(Indexed());
  bool ascending = true;
  for (auto _ : state) {
    rows.Sort(ColumnOf(tag), ascending);  // the names ranked at the first sort only
    ascending = !ascending;
    benchmark::DoNotOptimize(rows.Count());
  }
}
BENCHMARK_CAPTURE(SortAll, ByWhite, IndexedTag::White)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortAll, ByRating, IndexedTag::WhiteElo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortAll, ByEvent, IndexedTag::Event)->Unit(benchmark::kMillisecond);

// The opening of every game without ECO and Opening tags, as the list fills them in.
void NameAllOpenings(benchmark::State& state) {
  if (!Usable(state)) {
    return;
  }
  const model::openings::EcoTable& book = SharedOpeningNames().WaitForBook();
  std::vector<UnnamedGame> unnamed;
  for (std::size_t game = 0; game < Indexed().Games.size(); ++game) {
    if (Indexed().Games[game].Error == 0) {
      unnamed.push_back({game, Indexed().Games[game].Start()});
    }
  }
  std::size_t named = 0;
  for (auto _ : state) {
    named = 0;
    NameOpenings(DatabasePath(), unnamed, book,
                 [&named](std::vector<NamedGame> games, std::size_t, std::size_t) {
                   named += games.size();
                   return true;
                 });
  }
  state.counters["games"] = static_cast<double>(unnamed.size());
  state.counters["named"] = static_cast<double>(named);
}
BENCHMARK(NameAllOpenings)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
