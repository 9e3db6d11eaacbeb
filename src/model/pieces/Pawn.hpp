#pragma once

#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Rays: the two-square advance (from the starting rank only), the two capture squares, the
// one-square advance. Its path exists only for the capture squares, so it attacks exactly
// those two.
class Pawn : public Piece {
 public:
  explicit Pawn(COLOR c);

  boost::optional<vCoord> GetPath(Coord src, Coord dst) const override;
  vvCoord GetLegalMoves(Coord src) const override;
  char GetName() const override;

 private:
  // A pawn off its starting rank has moved already.
  bool IsAlreadyMove(Coord pos) const;
  int Forward() const;
};

}  // namespace tarnel::model
