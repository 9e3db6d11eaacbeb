#include "model/Perft.hpp"

#include <vector>

#include "model/Game.hpp"

namespace tarnel::model {

namespace {

std::uint64_t CountLeaves(Game& game, int depth) {
  const std::vector<ChessMove> moves = game.LegalMoves();
  if (depth == 1) {
    return moves.size();
  }
  std::uint64_t leaves = 0;
  for (const ChessMove& move : moves) {
    game.Play(move);
    leaves += CountLeaves(game, depth - 1);
    game.TakeBack();
  }
  return leaves;
}

}  // namespace

std::uint64_t Perft(const std::string& fen, int depth) {
  if (depth == 0) {
    return 1;
  }
  Game game(fen);
  return CountLeaves(game, depth);
}

}  // namespace tarnel::model
