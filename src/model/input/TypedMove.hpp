#pragma once

#include <boost/optional.hpp>
#include <string>
#include <string_view>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::model {

// A move as the player typed it, or why it cannot be played: a sentence naming the text.
struct TypedMove {
  boost::optional<ChessMove> Move;
  std::string Refusal;
};

// Reads a move of the side to move typed in long algebraic notation ("g1f3", "e7e8q") or in
// SAN ("Nf3", "exd5", "O-O", "e8=Q"); blanks around it are ignored. The game is left as it
// was.
TypedMove ReadTypedMove(Game& game, std::string_view text);

}  // namespace tarnel::model
