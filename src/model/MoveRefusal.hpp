#pragma once

#include <boost/optional.hpp>
#include <string>

#include "model/Coord.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

// Why the rules refuse the move from src to dst in the position, in a
// few words for the player ("Illegal move: your king would be in check"); none when the
// move is legal. src and dst must differ.
boost::optional<std::string> MoveRefusal(const Position& position, Coord src, Coord dst);

}  // namespace tarnel::model
