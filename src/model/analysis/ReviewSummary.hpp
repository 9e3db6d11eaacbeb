#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Color.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::model {

// One move of a reviewed game: who played it and the evaluations, from White's side, of the
// positions before and after it.
struct ReviewedMove {
  COLOR Mover = WHITE;
  PositionEvaluation Before;
  PositionEvaluation After;
};

// How one side played in the moves reviewed, as lichess sums it up: the average centipawn
// loss, the accuracy from the winning chances, and the moves marked dubious, mistaken and
// blundered.
struct SideSummary {
  int Moves = 0;
  double AverageCentipawnLoss = 0;
  double Accuracy = 0;  // percent
  int Dubious = 0;
  int Mistakes = 0;
  int Blunders = 0;
};

struct ReviewSummary {
  std::array<SideSummary, 2> Sides;  // by COLOR

  const SideSummary& Of(COLOR side) const { return Sides[side]; }
};

// An evaluation as the review counts it: in centipawns from White's side, capped at ten
// pawns either way, a mate counting as the cap.
int CappedCentipawns(const PositionEvaluation& evaluation);

// The accuracy of one move, in percent, from the mover's winning chances before and after
// it: 103.1668 × e^(−0.04354 × drop) − 3.1669, plus one for the engine's own uncertainty,
// kept within 0 and 100; a move that loses nothing is 100.
double MoveAccuracy(double winBefore, double winAfter);

// The summary of consecutive moves, each after the one before: a side's accuracy is the
// mean of the mean of its moves' accuracies, each weighted by how much the winning chances
// swung around it, and their harmonic mean.
ReviewSummary SummariseReview(const std::vector<ReviewedMove>& moves,
                              const MistakeThresholds& thresholds = {});

// "White: accuracy 87%, average loss 23 centipawns, 1 ?!, 0 ?, 0 ??"
std::string SideSummaryText(COLOR side, const SideSummary& summary);

}  // namespace tarnel::model
