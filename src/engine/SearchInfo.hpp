#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::engine {

// An evaluation as the engine gives it: from the side to move, not from White's (a mate in
// n negative when the side to move is mated, "lowerbound" and "upperbound" as its bound);
// model::FromMoverSide turns it to White's side.
using MoverScore = model::PositionEvaluation;

// What one "info" line tells of the search; a field the line does not give stays empty.
struct SearchInfo {
  std::optional<int> depth;
  std::optional<int> selDepth;
  std::optional<int> multiPv;  // the line's rank among the best lines, from 1
  std::optional<MoverScore> score;
  std::vector<std::string> pv;  // the line's moves in long algebraic notation
  std::optional<long long> nodes;
  std::optional<long long> nps;
};

// The values of an "info" line; none for any other line. A keyword whose value is missing
// or no number is left out, and the line is read on from the next keyword; "string" ends
// the line. A score beyond 30000 centipawns or a mate in more than 1000 moves is read as that
// bound; a line ranked 0 or below (by "multipv") is no line.
std::optional<SearchInfo> ParseInfo(const std::string& line);

// The legal moves of a line from the position `fen`, up to the first that is not legal
// there (a line cut short).
std::vector<model::ChessMove> LineMoves(const std::string& fen, const std::vector<std::string>& pv);

}  // namespace tarnel::engine
