/*
 * Compares two position states field by field. The rook files count even where the right they
 * belong to is not held, so two states without any castling right can still differ.
 */
#include "model/position/PositionState.hpp"

namespace tarnel::model {

bool PositionState::operator==(const PositionState& other) const {
  return WhiteKingCastling == other.WhiteKingCastling &&
         WhiteQueenCastling == other.WhiteQueenCastling &&
         BlackKingCastling == other.BlackKingCastling &&
         BlackQueenCastling == other.BlackQueenCastling && WhiteKingRook == other.WhiteKingRook &&
         WhiteQueenRook == other.WhiteQueenRook && BlackKingRook == other.BlackKingRook &&
         BlackQueenRook == other.BlackQueenRook && EnPassant == other.EnPassant &&
         HalfMove == other.HalfMove && FullMove == other.FullMove &&
         ActiveColor == other.ActiveColor;
}

}  // namespace tarnel::model
