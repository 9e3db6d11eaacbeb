#pragma once

#include "model/History.hpp"

namespace tarnel::model {

// What a player hears as the game goes on.
enum class SOUND { MOVE, CAPTURE, CHECK, GAME_END, LOW_TIME };

// The sound of the move that led to node: check or mate sounds as a check, a capture as a
// capture, any other move as a move. node must follow a move.
SOUND MoveSound(const GameState& node);

}  // namespace tarnel::model
