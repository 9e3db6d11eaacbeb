#pragma once

#include <boost/optional.hpp>

#include "model/Color.hpp"
#include "model/Coord.hpp"

namespace tarnel::model {

// The highest value either counter of a position keeps; larger numbers stop there.
constexpr short kCounterLimit = 32767;
// The half-move clock at which either player may claim the draw: fifty moves of each side
// without a capture or a pawn's move.
constexpr short kFiftyMovePlies = 100;

// What a position holds besides its pieces: the side to move, the castling rights, the en
// passant square and the two counters.
struct PositionState {
  bool WhiteKingCastling = false;
  bool WhiteQueenCastling = false;
  bool BlackKingCastling = false;
  bool BlackQueenCastling = false;
  // The file of the rook each right castles with: h and a, or others in Chess960.
  short WhiteKingRook = 7;
  short WhiteQueenRook = 0;
  short BlackKingRook = 7;
  short BlackQueenRook = 0;
  boost::optional<Coord> EnPassant;  // the square a pawn skipped with its double step
  short HalfMove = 0;
  short FullMove = 0;
  COLOR ActiveColor = WHITE;

  bool operator==(const PositionState& other) const;
  bool operator!=(const PositionState& other) const { return !(*this == other); }
};

}  // namespace tarnel::model
