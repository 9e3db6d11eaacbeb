#pragma once

#include <cstdint>
#include <string>

namespace tarnel::model {

// Counts the positions reached after depth half-moves from a FEN text, through the game's
// own public operations only: every square of every ray of every piece of the side to move,
// and for a king also the two castling squares, is tried with Game::Move; a pawn reaching
// its last rank counts once per promotion piece. The published counts of well-known
// positions check the rules as a whole.
std::uint64_t Perft(const std::string& fen, int depth);

}  // namespace tarnel::model
