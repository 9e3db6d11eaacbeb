// What the window waits for when it keeps a game of 23 MB (300 moves, each with a comment of
// 75 KB) in the recovery file after a move: the call on the window's thread, and beside it
// the text written and flushed to the disk there, as it was done before the writing thread.
//   build/bench/tarnel_recovery_bench
#include <benchmark/benchmark.h>

#include <boost/filesystem/operations.hpp>
#include <random>
#include <string>

#include "base/AtomicFile.hpp"
#include "model/notation/GameText.hpp"
#include "tools/RecoveryFile.hpp"

namespace {

namespace fs = boost::filesystem;

std::unique_ptr<tarnel::model::notation::PgnGame> BigGame() {
  auto record = std::make_unique<tarnel::model::notation::PgnGame>();
  std::mt19937 random(3);
  tarnel::model::Game& game = record->GetGame();
  const std::string comment(75000, 'x');
  for (int ply = 0; ply < 300; ++ply) {
    const auto moves = game.LegalMoves();
    if (moves.empty() || game.Result().Reason != tarnel::model::NOT_OVER) {
      break;
    }
    game.Play(moves[random() % moves.size()]);
    game.AddComment(comment);
  }
  return record;
}

fs::path Folder() {
  const fs::path folder = fs::temp_directory_path() / fs::unique_path("tarnel-bench-%%%%%%%%");
  fs::create_directories(folder);
  return folder;
}

void KeepOnTheWindowsThread(benchmark::State& state) {
  const auto game = BigGame();
  const fs::path folder = Folder();
  {
    tarnel::RecoveryFile recovery(folder);
    for (auto _ : state) {
      recovery.Keep(*game);
      state.PauseTiming();
      recovery.Flush();  // the writing thread's work is not the window's wait
      state.ResumeTiming();
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(KeepOnTheWindowsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteAndFlushThere(benchmark::State& state) {
  const auto game = BigGame();
  const fs::path folder = Folder();
  for (auto _ : state) {
    tarnel::WriteFileAtomically((folder / "recovery.pgn").string(),
                                tarnel::model::notation::PgnText(*game));
  }
  fs::remove_all(folder);
}
BENCHMARK(WriteAndFlushThere)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
