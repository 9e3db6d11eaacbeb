/*
 * Supplies the four diagonal directions to the sliding walks of the base class, so rays and paths
 * heed the board's edge and no other piece.
 */
#include "model/pieces/Bishop.hpp"

namespace tarnel::model {

namespace {
constexpr Piece::Offsets<4> kDiagonals = {{{-1, -1}, {-1, +1}, {+1, -1}, {+1, +1}}};
}

Bishop::Bishop(COLOR c) : Piece(c, 3) {}

boost::optional<vCoord> Bishop::GetPath(Coord src, Coord dst) const {
  return SlidePath(src, dst, kDiagonals);
}

vvCoord Bishop::GetLegalMoves(Coord src) const { return SlideRays(src, kDiagonals); }

char Bishop::GetName() const { return Letter('B'); }

}  // namespace tarnel::model
