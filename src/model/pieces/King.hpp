#pragma once

#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Its rays are its eight neighbours; castling is judged by the rules analysis.
class King : public Piece {
 public:
  explicit King(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;
};

}  // namespace tarnel::model
