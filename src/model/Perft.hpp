#pragma once

#include <cstdint>
#include <string>

namespace tarnel::model {

// Counts the positions reached after depth half-moves from a FEN text, through the rules
// core's public operations: the legal moves of each position are listed and each played on
// a copy; at the last half-move the moves are only counted. A promotion counts once per
// piece. The published counts of well-known positions check the rules as a whole.
std::uint64_t Perft(const std::string& fen, int depth);

}  // namespace tarnel::model
