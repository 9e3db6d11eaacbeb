/*
 * Finds paths by walking the four straight directions, but builds its rays in one pass over the
 * indices 0 to 7, as a whole file and a whole rank.
 */
#include "model/pieces/Rook.hpp"

#include <utility>

namespace tarnel::model {

namespace {
// Towards rank 1, towards rank 8, towards file a, towards file h.
constexpr Piece::Offsets<4> kStraights = {{{+1, 0}, {-1, 0}, {0, -1}, {0, +1}}};
}  // namespace

Rook::Rook(COLOR c) : Piece(c, 5) {}

boost::optional<vCoord> Rook::GetPath(Coord src, Coord dst) const {
  return SlidePath(src, dst, kStraights);
}

vvCoord Rook::GetLegalMoves(Coord src) const {
  vCoord file;
  vCoord rank;
  file.reserve(7);
  rank.reserve(7);
  // From i 7, j 0 the file gets i 0 to 6 and the rank j 1 to 7.
  for (short k = 0; k < 8; ++k) {
    if (k != src.i) {
      file.push_back(Coord(k, src.j));
    }
    if (k != src.j) {
      rank.push_back(Coord(src.i, k));
    }
  }
  vvCoord rays;
  rays.reserve(2);
  rays.push_back(std::move(file));
  rays.push_back(std::move(rank));
  return rays;
}

char Rook::GetName() const { return Letter('R'); }

}  // namespace tarnel::model
