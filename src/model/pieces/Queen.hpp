#pragma once

#include "model/pieces/Bishop.hpp"
#include "model/pieces/Piece.hpp"
#include "model/pieces/Rook.hpp"

namespace tarnel::model {

// Moves as its bishop and its rook together: the bishop's rays first, then the rook's.
class Queen : public Piece {
 public:
  explicit Queen(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;

 private:
  Bishop B;
  Rook R;
};

}  // namespace tarnel::model
