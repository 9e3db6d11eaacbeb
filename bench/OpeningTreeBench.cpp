// The opening tree at each of the first 30 plies down the most played moves of the database, as the
// tree pane works it out at every step on the board. The file is named by TARNEL_DATABASE
// (bench/make_database.py writes one), e.g.
//   TARNEL_DATABASE=/tmp/db.pgn build/bench/tarnel_tree_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "model/Game.hpp"
#include "model/notation/San.hpp"
#include "tools/PgnIndex.hpp"
#include "tools/database/MainLines.hpp"
#include "tools/database/OpeningTree.hpp"

namespace {

using namespace tarnel;

constexpr int kPlies = 30;

struct Database {
  PgnIndex Index;
  MainLines Lines;
  std::vector<GameElo> Elos;
  std::vector<std::string> Steps;  // the FEN at each ply
};

const Database* Opened() {
  static const Database* opened = []() -> const Database* {
    const char* path = std::getenv("TARNEL_DATABASE");
    if (path == nullptr) {
      return nullptr;
    }
    auto* database = new Database{ScanPgnFile(path), {}, {}, {}};
    std::atomic<std::uint64_t> done{0};
    database->Lines = MainLines::Read(database->Index, done, std::atomic<bool>{false});
    database->Elos = EloOfGames(database->Index);
    model::Game game(
        model::kStartFen);  // down the most played move of each position: the most games reach it
    for (int ply = 0; ply <= kPlies; ++ply) {
      database->Steps.push_back(game.GetFen());
      const OpeningTree tree = TreeOf(database->Lines, database->Elos, game.GetFen());
      const auto played = std::find_if(tree.Moves.begin(), tree.Moves.end(),
                                       [](const TreeMove& move) { return !move.Move.empty(); });
      const auto move = played == tree.Moves.end()
                            ? boost::none
                            : model::notation::ReadSan(game.GetPosition(), played->Move).Move;
      if (!move || !game.Play(*move)) {
        break;
      }
    }
    return database;
  }();
  return opened;
}

void TreeAtPly(benchmark::State& state) {
  const Database* database = Opened();
  const auto ply = static_cast<std::size_t>(state.range(0));
  if (database == nullptr || ply >= database->Steps.size()) {
    state.SkipWithError("TARNEL_DATABASE names no PGN file with a game of 30 plies");
    return;
  }
  std::size_t games = 0;
  for (auto _ : state) {
    games = TreeOf(database->Lines, database->Elos, database->Steps[ply]).Games;
  }
  state.counters["reaching"] = static_cast<double>(games);
  state.counters["games"] = static_cast<double>(database->Lines.Count());
}
BENCHMARK(TreeAtPly)->DenseRange(0, kPlies, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
