#include "model/Perft.hpp"

#include <utility>
#include <vector>

#include "model/Game.hpp"

namespace tarnel::model {

namespace {

// The squares to try from a square: the piece's rays, and castling for a king.
vCoord Candidates(const Piece& piece, Coord square) {
  vCoord targets;
  targets.reserve(28);
  for (const vCoord& ray : piece.GetLegalMoves(square)) {
    targets.insert(targets.end(), ray.begin(), ray.end());
  }
  if (piece.IsA('k')) {
    for (int j : {square.j - 2, square.j + 2}) {
      if (j >= 0 && j <= 7) {
        targets.push_back(Coord(square.i, j));
      }
    }
  }
  return targets;
}

// Counts below the move just played; a pending promotion branches into the four pieces.
std::uint64_t CountAfterMove(Game& game, int depth) {
  if (!game.GetNextPromotingPawn()) {
    return Perft(game.GetFen(), depth);
  }
  std::uint64_t leaves = 0;
  for (char piece : {'q', 'r', 'b', 'n'}) {
    game.Promote(piece);
    leaves += Perft(game.GetFen(), depth);
    game.Previous();
  }
  return leaves;
}

}  // namespace

std::uint64_t Perft(const std::string& fen, int depth) {
  if (depth == 0) {
    return 1;
  }
  Game game(fen);
  const COLOR side = game.GetState().ActiveColor;
  std::vector<std::pair<Coord, PPiece>> pieces;
  pieces.reserve(16);
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const boost::optional<PPiece> piece = game.GetPiece(Coord(i, j));
      if (piece && (*piece)->GetColor() == side) {
        pieces.emplace_back(Coord(i, j), *piece);
      }
    }
  }
  std::uint64_t leaves = 0;
  for (const auto& [square, piece] : pieces) {
    for (Coord target : Candidates(*piece, square)) {
      if (game.Move(square, target)) {
        leaves += CountAfterMove(game, depth - 1);
        game.Previous();
      }
    }
  }
  return leaves;
}

}  // namespace tarnel::model
