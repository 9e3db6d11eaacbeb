#pragma once

#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Eight single-square rays; its path ignores the squares it jumps over.
class Knight : public Piece {
 public:
  explicit Knight(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;
};

}  // namespace tarnel::model
