#pragma once

#include "model/Coord.hpp"

namespace tarnel::model {

// One move as a value: the squares it leaves and reaches and, for a pawn reaching its last
// rank, the lower-case letter of the piece it becomes ('q', 'r', 'b' or 'n'; 0 otherwise).
// Castling is the king's move of two files.
struct ChessMove {
  Coord From;
  Coord To;
  char Promotion = 0;

  bool operator==(const ChessMove& other) const {
    return From == other.From && To == other.To && Promotion == other.Promotion;
  }
  bool operator!=(const ChessMove& other) const { return !(*this == other); }
};

}  // namespace tarnel::model
