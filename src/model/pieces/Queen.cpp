/*
 * Joins the answers of a bishop and a rook of its own colour, held as members.
 */
#include "model/pieces/Queen.hpp"

#include <iterator>
#include <utility>

namespace tarnel::model {

Queen::Queen(COLOR c) : Piece(c, 3), B(c), R(c) {}

boost::optional<vCoord> Queen::GetPath(Coord src, Coord dst) const {
  boost::optional<vCoord> path = B.GetPath(src, dst);
  // Diagonals and straights from one square share no other square, so at most one of the two finds
  // a path and the order cannot change the answer.
  return path ? path : R.GetPath(src, dst);
}

vvCoord Queen::GetLegalMoves(Coord src) const {
  vvCoord rays = B.GetLegalMoves(src);
  vvCoord straights = R.GetLegalMoves(src);
  rays.insert(rays.end(), std::make_move_iterator(straights.begin()),
              std::make_move_iterator(straights.end()));
  return rays;
}

char Queen::GetName() const { return Letter('Q'); }

}  // namespace tarnel::model
