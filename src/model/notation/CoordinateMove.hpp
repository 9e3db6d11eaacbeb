#pragma once

#include <boost/optional.hpp>
#include <string_view>

#include "model/notation/San.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model::notation {

// Reads a move given by its two squares, as many programs write it: "e2e4", "e2-e4",
// "Ng1-f3", "Bf1xb5", "e7e8q" or "e7-e8=Q", with or without check signs. None for a text of
// another form; otherwise the legal move of the side to move it names, or SAN_ILLEGAL.
// Castling is the king's move of two files or, as Chess960 writes it, the king taking its
// rook ("e1h1").
boost::optional<SanReading> ReadCoordinateMove(const Position& position, std::string_view text);

}  // namespace tarnel::model::notation
