#pragma once

#include <string>

#include "model/Color.hpp"
#include "model/Fen.hpp"

namespace tarnel::model::notation {

// The move's number as a game text shows it before the move: "12." before a White move,
// "12..." before a Black one.
inline std::string MoveNumberText(int fullMove, COLOR mover) {
  return std::to_string(fullMove) + (mover == WHITE ? "." : "...");
}

// The number of the move to be played from a position.
inline std::string MoveNumberText(const PositionState& before) {
  return MoveNumberText(before.FullMove, before.ActiveColor);
}

}  // namespace tarnel::model::notation
