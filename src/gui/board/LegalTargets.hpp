#pragma once

#include <string>
#include <vector>

#include "model/Coord.hpp"

namespace tarnel::gui {

// Where the piece on a square may legally go: the empty squares (en passant and castling
// included) and the squares of the pieces it may take.
struct LegalTargets {
  std::vector<model::Coord> Empty;
  std::vector<model::Coord> Captures;
};

// Found by trying every square as a move of the game rebuilt from the position's FEN text;
// nothing for an empty square or a piece whose side is not to move.
LegalTargets TargetsFrom(const std::string& fen, model::Coord from);

}  // namespace tarnel::gui
