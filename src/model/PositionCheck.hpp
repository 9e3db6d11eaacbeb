#pragma once

#include <string>
#include <vector>

#include "model/Color.hpp"
#include "model/Coord.hpp"
#include "model/position/Position.hpp"
#include "model/position/PositionState.hpp"

namespace tarnel::model {

// Why a position cannot occur in a game, as a sentence ("Black is in check but White is to
// move."), or empty when it can. A Chess960 right to castle needs the king on its first rank
// and the right's rook further out on its wing.
std::string ImpossiblePosition(const Position& position, const PositionState& state,
                               bool chess960 = false);

// Whether the castling rights are ones Chess960 allows and the usual game does not: a king
// off the e-file or a rook off its corner, each right's rook further out on its wing.
bool OnlyChess960Allows(const Position& position, const PositionState& state);

// Whether the king and the rook of that wing stand on their first squares, as a right to
// castle there needs.
bool CastlingAllowed(const Position& position, COLOR side, bool kingSide);

// The squares a pawn of the side to move could take en passant on: each behind a pawn of
// the other side that may just have made its double step and beside a pawn of toMove.
std::vector<Coord> EnPassantTargets(const Position& position, COLOR toMove);

}  // namespace tarnel::model
