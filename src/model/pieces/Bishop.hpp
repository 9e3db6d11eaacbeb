#pragma once

#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Four diagonal rays, each from the neighbouring square outwards to the edge.
class Bishop : public Piece {
 public:
  explicit Bishop(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;
};

}  // namespace tarnel::model
