#pragma once

#include "gui/board/controller/DrawingToolBox.hpp"
#include "gui/board/controller/Skin.hpp"

namespace tarnel::artgen {

// The layout the board's skin reads, and the sizes it draws the pieces at.
constexpr int kTile = gui::SKIN_TILE_SIZE;
constexpr double kPiecesRatio = gui::DEFAULT_PIECES_RATIO;
constexpr double kQueenEnlargement = gui::SKIN_QUEEN_ENLARGEMENT;
constexpr double kKingEnlargement = gui::SKIN_KING_ENLARGEMENT;

}  // namespace tarnel::artgen
