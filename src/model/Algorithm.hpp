#pragma once

#include <boost/optional.hpp>
#include <cstdint>
#include <vector>

#include "model/Board.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

enum MoveType { MOVE, CAPTURE, CASTLING_KING, CASTLING_QUEEN, ENPASSANT, UNKNOWN };

// Rule questions asked square by square, for explaining why a move is refused. It reads the
// board and state it is given and never changes them; nothing is cached between calls.
class Algorithm {
 public:
  Algorithm(Board<PPiece>* board, FenState* state);

  // How many squares of the path are occupied.
  std::int8_t CountPieceOnPath(const vCoord& path) const;
  // Whether the piece on src attacks dst, whoever stands on dst.
  bool IsAttacking(Coord src, Coord dst) const;
  bool IsColorAttacking(Coord square, COLOR c) const;
  boost::optional<Coord> GetKingPos(COLOR c) const;
  // False for a side without a king.
  bool IsCheck(COLOR c) const;
  // In grid order: a8, b8, ..., h1.
  std::vector<Coord> GetPiecesOfColor(COLOR c) const;
  bool IsLegalCastling(Coord src, Coord dst) const;
  // Ignores whose turn it is and whether the mover's king is left in check.
  MoveType GetMoveType(Coord src, Coord dst) const;
  // A black pawn on rank 1 or a white pawn on rank 8, lowest file first.
  boost::optional<Coord> GetNextPromotingPawn() const;

 private:
  bool HoldsPiece(Coord square, char letter, COLOR c) const;
  MoveType GetPawnMoveType(Coord src, Coord dst, bool capturing) const;

  Board<PPiece>* BRD;
  FenState* State;
};

}  // namespace tarnel::model
