// What the rules core costs: one user move with the end-of-game tests the board panel runs
// after it, the FEN reading and writing every move goes through, perft leaves a second
// through the rules core's public operations (Chess960 included), and the SAN of a long
// game's moves, as a move list needs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/Game.hpp"
#include "model/Perft.hpp"
#include "model/notation/San.hpp"
#include "model/position/Position.hpp"

namespace {

using tarnel::model::BLACK;
using tarnel::model::COLOR;
using tarnel::model::Fen;
using tarnel::model::Game;
using tarnel::model::Perft;
using tarnel::model::Position;
using tarnel::model::WHITE;

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const kMiddleGame =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const kEndGame = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
// Black mates with Qh4; White stale-mates with Qb6.
const char* const kBeforeMate = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";
const char* const kBeforeStaleMate = "k7/8/8/1Q6/8/8/8/7K w - - 0 1";

// A move as the board panel plays it: Move, then check-mate of Black and of White and
// stale-mate of the side to move. The game is set up outside the timed part.
void UserMove(benchmark::State& state, const char* fen, const char* src, const char* dst) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(fen);
    state.ResumeTiming();
    const bool moved = game->Move(src, dst);
    const bool blackMated = game->IsCheckMate(BLACK);
    const bool whiteMated = game->IsCheckMate(WHITE);
    const bool staleMate = game->IsStaleMate(game->GetState().ActiveColor);
    benchmark::DoNotOptimize(moved && blackMated && whiteMated && staleMate);
    if (!moved) {
      state.SkipWithError("the move was refused");
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(UserMove, start_e2e4, kStart, "e2", "e4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(UserMove, middle_game_e2a6, kMiddleGame, "e2", "a6")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(UserMove, check_mate_d8h4, kBeforeMate, "d8", "h4")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(UserMove, stale_mate_b5b6, kBeforeStaleMate, "b5", "b6")
    ->Unit(benchmark::kMicrosecond);

void FenRead(benchmark::State& state) {
  for (auto _ : state) {
    Fen fen(kMiddleGame);
    benchmark::DoNotOptimize(fen);
  }
}
BENCHMARK(FenRead);

void FenReadIntoPosition(benchmark::State& state) {
  for (auto _ : state) {
    Position position = Fen(kMiddleGame).GetPosition();
    benchmark::DoNotOptimize(position);
  }
}
BENCHMARK(FenReadIntoPosition);

void FenWrite(benchmark::State& state) {
  const Position position = Fen(kMiddleGame).GetPosition();
  for (auto _ : state) {
    std::string text = tarnel::model::FenText(position);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(FenWrite);

// Leaves a second; the count is checked against the published one.
void PerftLeaves(benchmark::State& state, const char* fen, int depth, std::uint64_t expected) {
  std::uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = Perft(fen, depth);
    if (leaves != expected) {
      state.SkipWithError("wrong leaf count");
    }
  }
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(PerftLeaves, start_3, kStart, 3, 8902)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PerftLeaves, start_4, kStart, 4, 197281)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PerftLeaves, middle_game_3, kMiddleGame, 3, 97862)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PerftLeaves, end_game_4, kEndGame, 4, 43238)->Unit(benchmark::kMillisecond);
// The deep counts, one run each.
BENCHMARK_CAPTURE(PerftLeaves, start_6, kStart, 6, 119060324)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PerftLeaves, middle_game_5, kMiddleGame, 5, 193690690)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PerftLeaves, end_game_6, kEndGame, 6, 11030083)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Chess960 positions 0 and 94 of the published suite (Chess960 Perft Results on
// chessprogramming.org) at the depths the unit suite leaves out.
BENCHMARK_CAPTURE(PerftLeaves, chess960_0_6,
                  "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 6, 227689589)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PerftLeaves, chess960_94_5,
                  "n1rk1qbb/pppprpp1/2n4p/4p3/2PP3P/8/PP2PPP1/NNRKRQBB w ECc - 1 9", 5, 11420973)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// A game of 200 moves (400 half-moves) chosen by a fixed sequence among the legal moves,
// kept away from the end of the game.
std::vector<tarnel::model::ChessMove> LongGame() {
  Game game(kStart);
  std::vector<tarnel::model::ChessMove> moves;
  std::uint32_t seed = 12345;
  while (moves.size() < 400) {
    const std::vector<tarnel::model::ChessMove> legal = game.LegalMoves();
    seed = seed * 1664525u + 1013904223u;
    const tarnel::model::ChessMove move = legal[(seed >> 8) % legal.size()];
    game.Play(move);
    if (game.LegalMoves().empty()) {
      game.TakeBack();
      continue;
    }
    moves.push_back(move);
  }
  return moves;
}

// Replays the game from the start at each iteration, calling beforeMove in the position
// before each move; building and freeing the game are not timed.
template <typename BeforeMove>
void ReplayLongGame(benchmark::State& state, BeforeMove beforeMove) {
  const std::vector<tarnel::model::ChessMove> moves = LongGame();
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(kStart);
    state.ResumeTiming();
    for (const tarnel::model::ChessMove& move : moves) {
      beforeMove(*game, move);
      game->Play(move);
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["moves"] = static_cast<double>(moves.size());
}

// What a move list costs: the SAN of every move of a 200-move game, each written in the
// position before it, while the game is replayed.
void SanOfEveryMove(benchmark::State& state) {
  ReplayLongGame(state, [](Game& game, const tarnel::model::ChessMove& move) {
    std::string san = tarnel::model::notation::ToSan(game.GetPosition(), move);
    benchmark::DoNotOptimize(san);
  });
}
BENCHMARK(SanOfEveryMove)->Unit(benchmark::kMillisecond);

// Playing the same game through Play alone, which records each move's SAN in its node.
void PlayAGame(benchmark::State& state) {
  ReplayLongGame(state, [](Game&, const tarnel::model::ChessMove&) {});
}
BENCHMARK(PlayAGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
