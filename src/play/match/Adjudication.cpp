/*
 * Ends engine games early on the scores the engines gave their own moves. Both rules walk the
 * score list back from the last move through LastMovesOf, one side at a time, and give no ending
 * unless the whole run of moves passes.
 */
#include "play/match/Adjudication.hpp"

#include <cstdlib>
#include <functional>
#include <string>

namespace tarnel::play {

namespace {

constexpr const char* kAdjudication = "adjudication";

// Whether the last `count` moves of `side` (every second move from the end) are all scored
// and all pass the test.
bool LastMovesOf(model::COLOR side, int count, const std::vector<MoveScore>& scores,
                 const std::function<bool(int)>& passes) {
  // A side with fewer than `count` moves fails at the end, since `seen` falls short. A count of 0
  // would pass with no move looked at, which is why both rules turn it away first.
  int seen = 0;
  for (auto score = scores.rbegin(); score != scores.rend() && seen < count; ++score) {
    if (score->mover != side) {
      continue;
    }
    if (!score->centipawns || !passes(*score->centipawns)) {
      return false;
    }
    ++seen;
  }
  return seen == count;
}

}  // namespace

std::optional<model::GameEnding> AdjudicateDraw(const DrawRule& rule,
                                                const std::vector<MoveScore>& scores) {
  // Only the last move must have reached moveNumber: with moveNumber 40 and moveCount 8, the run
  // may begin before move 40.
  if (rule.moveCount <= 0 || scores.empty() || scores.back().fullMove < rule.moveNumber) {
    return std::nullopt;
  }
  const auto level = [&](int centipawns) { return std::abs(centipawns) <= rule.score; };
  if (LastMovesOf(model::WHITE, rule.moveCount, scores, level) &&
      LastMovesOf(model::BLACK, rule.moveCount, scores, level)) {
    return model::GameEnding{model::kDrawn, "Draw by adjudication", kAdjudication};
  }
  return std::nullopt;
}

std::optional<model::GameEnding> AdjudicateResignation(const ResignRule& rule,
                                                       const std::vector<MoveScore>& scores) {
  if (rule.moveCount <= 0 || scores.empty()) {
    return std::nullopt;
  }
  const model::COLOR mover = scores.back().mover;
  // Scores are from each mover's own side, so with a score of 600 the loser stands at -600 or less
  // and the opponent at 600 or more.
  const bool lost = LastMovesOf(mover, rule.moveCount, scores,
                                [&](int centipawns) { return centipawns <= -rule.score; });
  const bool agreed =
      !rule.twoSided || LastMovesOf(model::Opposite(mover), rule.moveCount, scores,
                                    [&](int centipawns) { return centipawns >= rule.score; });
  if (!lost || !agreed) {
    return std::nullopt;
  }
  model::GameEnding ending = model::Resignation(mover);
  ending.Message = model::ColorName(model::Opposite(mover)) + " wins by adjudication";
  ending.Termination = kAdjudication;
  return ending;
}

}  // namespace tarnel::play
