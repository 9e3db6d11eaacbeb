#pragma once

#include <cstdint>
#include <string>

namespace tarnel::model {

// Counts the positions reached after depth half-moves from a FEN text, through the game's
// own public operations only: the legal moves of each position are listed, each played and
// taken back; a promotion counts once per piece. The published counts of well-known
// positions check the rules as a whole.
std::uint64_t Perft(const std::string& fen, int depth);

}  // namespace tarnel::model
