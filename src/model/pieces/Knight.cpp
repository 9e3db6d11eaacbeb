/*
 * Supplies the eight jumps to the step helpers of the base class.
 */
#include "model/pieces/Knight.hpp"

namespace tarnel::model {

namespace {
// From the corner i 0, j 0 just two jumps stay on the board: to (2, 1) and (1, 2).
constexpr Piece::Offsets<8> kJumps = {
    {{-2, -1}, {-2, +1}, {-1, -2}, {+1, -2}, {+2, -1}, {+2, +1}, {-1, +2}, {+1, +2}}};
}

Knight::Knight(COLOR c) : Piece(c, 3) {}

boost::optional<vCoord> Knight::GetPath(Coord src, Coord dst) const {
  return StepPath(src, dst, kJumps);
}

vvCoord Knight::GetLegalMoves(Coord src) const { return StepRays(src, kJumps); }

char Knight::GetName() const { return Letter('N'); }

}  // namespace tarnel::model
