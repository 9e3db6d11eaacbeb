#pragma once

#include <string>

#include "model/History.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model::notation {

// How a move is told to someone who listens rather than looks: in words ("White knight
// moves from g1 to f3") or in SAN as the move list writes it ("Nf3").
enum class SPOKEN_FORMAT { WORDS, SAN };

// The move that led to the node, told in the format: "White knight moves from g1 to f3",
// "Black pawn on d5 takes white pawn on e4", "White castles on the king's side", "White pawn
// moves from e7 to e8 and becomes a queen", each followed by ", check" or ", checkmate".
// Empty on the first position.
std::string SpokenMove(const GameState& node, SPOKEN_FORMAT format);

// Where every piece stands, side by side, the king first: "White: king on g1, queen on d1,
// pawns on a2, b2 and h3. Black: king on g8."; a side without pieces is left out.
std::string SpokenPlacement(const Position& position);

}  // namespace tarnel::model::notation
