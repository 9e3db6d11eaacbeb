/*
 * Supplies eight one-square offsets to the step helpers of the base class; no attack on the target
 * square is looked at here.
 */
#include "model/pieces/King.hpp"

namespace tarnel::model {

namespace {
constexpr Piece::Offsets<8> kNeighbours = {
    {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}, {-1, -1}, {-1, +1}, {+1, -1}, {+1, +1}}};
}

King::King(COLOR c) : Piece(c, 0) {}

boost::optional<vCoord> King::GetPath(Coord src, Coord dst) const {
  return StepPath(src, dst, kNeighbours);
}

vvCoord King::GetLegalMoves(Coord src) const { return StepRays(src, kNeighbours); }

char King::GetName() const { return Letter('K'); }

}  // namespace tarnel::model
