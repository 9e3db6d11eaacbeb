#pragma once

#include <ostream>

#include "model/notation/PgnGame.hpp"

namespace tarnel::model::notation {

// Writes a game in the export format: the seven-tag roster in its order ("?" where unknown,
// "*" for an unknown result), the other tags, "SetUp" and "FEN" for a game that does not
// start from the standard position; then the movetext of the whole history tree with move
// numbers, comments, NAGs and variations, in lines of at most 80 characters, the result
// last, and an empty line.
void WritePgn(std::ostream& out, const PgnGame& game);

}  // namespace tarnel::model::notation
