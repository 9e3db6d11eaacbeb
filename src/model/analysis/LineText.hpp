#pragma once

#include <string>
#include <vector>

#include "model/ChessMove.hpp"

namespace tarnel::model {

// The moves of a line from the position `fen` in standard algebraic notation, numbered from
// that position's move: "12. e4 e5 13. Nf3", "12... e5 13. Nf3". The line stops before the
// first move that is not legal.
std::string LineText(const std::string& fen, const std::vector<ChessMove>& moves);

// An engine's speed in nodes per second: "850 n/s", "1,234 kn/s", "12.3 Mn/s".
std::string SpeedText(long long nodesPerSecond);

}  // namespace tarnel::model
