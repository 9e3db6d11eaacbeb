#pragma once

#include <string>
#include <vector>

#include "model/Board.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// Why the position of a FEN text that passed the reader's checks cannot occur in a game, as
// a sentence ("Black is in check but White is to move."), or empty when it can. fields are
// the text's six fields; board and state what the reader made of them.
std::string ImpossiblePosition(const std::vector<std::string>& fields, const Board<PPiece>& board,
                               const FenState& state);

}  // namespace tarnel::model
