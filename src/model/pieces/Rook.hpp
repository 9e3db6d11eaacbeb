#pragma once

#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Its two rays are the whole file and the whole rank of its square, not ordered outwards.
class Rook : public Piece {
 public:
  explicit Rook(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;
};

}  // namespace tarnel::model
