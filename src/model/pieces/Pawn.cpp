/*
 * Builds a pawn's rays in the direction set by its colour, without looking at what stands on the
 * squares, while a path exists for a diagonal step alone.
 */
#include "model/pieces/Pawn.hpp"

namespace tarnel::model {

Pawn::Pawn(COLOR c) : Piece(c, 1) {}

int Pawn::Forward() const { return C == WHITE ? -1 : +1; }

bool Pawn::IsAlreadyMove(Coord pos) const { return pos.GetY() != (C == WHITE ? '2' : '7'); }

boost::optional<vCoord> Pawn::GetPath(Coord src, Coord dst) const {
  if (dst.i == src.i + Forward() && (dst.j == src.j - 1 || dst.j == src.j + 1)) {
    return vCoord{src, dst};
  }
  return boost::none;
}

vvCoord Pawn::GetLegalMoves(Coord src) const {
  vvCoord rays;
  rays.reserve(4);
  // From the starting rank the two-step square is always on the board.
  if (!IsAlreadyMove(src)) {
    // A white pawn on i 6 gets i 4 here.
    rays.push_back({Coord(src.i + 2 * Forward(), src.j)});
  }
  const int i = src.i + Forward();
  // A pawn on the last row has no row ahead, so its list stays empty.
  if (!OnBoard(i, src.j)) {
    return rays;
  }
  if (src.j > 0) {
    rays.push_back({Coord(i, src.j - 1)});
  }
  if (src.j < 7) {
    rays.push_back({Coord(i, src.j + 1)});
  }
  rays.push_back({Coord(i, src.j)});
  return rays;
}

char Pawn::GetName() const { return Letter('P'); }

}  // namespace tarnel::model
