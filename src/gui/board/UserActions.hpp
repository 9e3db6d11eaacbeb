#pragma once

#include <boost/optional.hpp>

#include "model/Coord.hpp"

namespace tarnel::gui {

// The mouse gesture in progress on the board.
struct UserActions {
  // A piece is being dragged: it is drawn under the mouse instead of on its square.
  bool IsDraggingPiece = false;
  // Square under the last left press; none outside the board or when no press is pending.
  boost::optional<model::Coord> DraggingPieceSquare;
  // Square under the last right press; none outside the board.
  boost::optional<model::Coord> ArrowStartingSquare;
  // Whether the previous mouse event was a motion with a button held.
  bool WasDragging = false;
};

}  // namespace tarnel::gui
