#pragma once

namespace tarnel::artgen {

// Side of one tile of a sprite sheet, in pixels.
constexpr int kTile = 200;
// The board draws pieces at this share of the square, and queens and kings that much larger.
constexpr double kPiecesRatio = 0.78;
constexpr double kQueenEnlargement = 1.1;
constexpr double kKingEnlargement = 1.05;

}  // namespace tarnel::artgen
