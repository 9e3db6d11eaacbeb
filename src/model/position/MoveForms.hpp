#pragma once

#include <boost/optional.hpp>

#include "model/ChessMove.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

// A legal move as the board and the player give it: castling in the usual game as the king's
// two-file step, in Chess960 as the king taking its rook.
ChessMove ToChessMove(const PositionMove& move);

// The legal move of moves (a position's, or those onto the square reached) from src to dst.
// With alternatives, castling is also found in its other forms: the king taking its rook in
// the usual game, the king's target square in Chess960 when no king's step reaches it.
const PositionMove* FindLegalMove(const PositionMoves& moves, Coord src, Coord dst,
                                  bool alternatives);

// The legal move of moves that move names in any form, its promotion included: a pawn
// reaching its last rank needs its piece letter, any other move none.
boost::optional<PositionMove> NamedLegalMove(const PositionMoves& moves, const ChessMove& move);

}  // namespace tarnel::model
