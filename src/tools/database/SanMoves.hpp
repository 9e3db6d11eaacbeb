#pragma once

#include <optional>
#include <string_view>

#include "model/position/Position.hpp"

namespace tarnel {

// The legal move of the position that a move of a PGN file names, read straight on the
// position for a scan of many games: SAN as files write it ("Nbd2", "exd6", "e8=Q", "e8Q",
// "O-O", "0-0-0", a needless "x" or disambiguation, "+" or "#") and long algebraic
// notation ("e2e4", "g1-f3", "e7e8q"). Nothing when no legal move, or more than one, fits.
std::optional<model::PositionMove> MoveOfSan(const model::Position& position, std::string_view san);

}  // namespace tarnel
