// Probing a Polyglot book: the gnuchess book of Debian's gnuchess-book, or the book named by
// TARNEL_BOOK, e.g.
//   build/bench/tarnel_book_bench --benchmark_filter=Probe
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace {

std::unique_ptr<tarnel::PolyglotBook> OpenBook(benchmark::State& state) {
  const char* named = std::getenv("TARNEL_BOOK");
  std::string problem;
  auto book =
      tarnel::PolyglotBook::Open(named ? named : "/usr/share/games/gnuchess/book.bin", &problem);
  if (!book) {
    state.SkipWithError(problem.c_str());
  }
  return book;
}

// Keys spread over the book, each found there, with as many that are not: a key one above
// each of them.
std::vector<std::uint64_t> ProbedKeys(const tarnel::PolyglotBook& book) {
  std::vector<std::uint64_t> keys;
  const std::size_t step = book.size() / 4096 + 1;
  for (std::size_t k = 0; k < book.size(); k += step) {
    keys.push_back(book.EntryAt(k).Key);
    keys.push_back(book.EntryAt(k).Key + 1);
  }
  return keys;
}

// One probe: the entries of one key.
void Probe(benchmark::State& state) {
  auto book = OpenBook(state);
  if (!book) {
    return;
  }
  const std::vector<std::uint64_t> keys = ProbedKeys(*book);
  std::size_t next = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const auto entries = book->EntriesOf(keys[next]);
    found += entries.size();
    benchmark::DoNotOptimize(entries.data());
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["entries"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(Probe);

// The book's moves of the start position, as the book pane asks for them: the probe and the
// matching of each entry with a legal move.
void MovesOfThePosition(benchmark::State& state) {
  auto book = OpenBook(state);
  if (!book) {
    return;
  }
  const tarnel::model::Position start = tarnel::model::Fen(tarnel::model::kStartFen).GetPosition();
  for (auto _ : state) {
    const auto moves = book->MovesFor(start);
    benchmark::DoNotOptimize(moves.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(MovesOfThePosition);

}  // namespace

BENCHMARK_MAIN();
