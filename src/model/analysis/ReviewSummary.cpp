/*
 * Condenses the evaluations of a run of moves into figures for each side. SummariseReview turns
 * the positions into White's winning percentages, weighs each move by the swing around it, then
 * adds up loss, accuracy and marks by mover. Black's figures come from mirroring White's, and the
 * averages are taken only after all the moves have been added up. Both the percentages and the
 * losses start from capped centipawns, so a mate score cannot swamp the rest.
 */
#include "model/analysis/ReviewSummary.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/notation/Nag.hpp"

namespace tarnel::model {

namespace {

constexpr int kCentipawnCap = 1000;

double WhiteWinPercent(const PositionEvaluation& evaluation) {
  return WinningChances({PositionEvaluation::CENTIPAWNS, CappedCentipawns(evaluation)});
}

// The spread of the winning chances, a population's standard deviation.
double StandardDeviation(const std::vector<double>& values) {
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
  double squares = 0;
  for (double value : values) {
    squares += (value - mean) * (value - mean);
  }
  return std::sqrt(squares / values.size());
}

// How much each move counts in its side's accuracy: the swing of the winning chances in a
// window of positions around it, the first windows repeated for the opening moves, kept
// within half a point and twelve.
std::vector<double> VolatilityWeights(const std::vector<double>& winPercents) {
  // There is one more position than moves, and at least two positions, since SummariseReview
  // returns early without moves. That keeps size at 2 or more, so size - 2 below cannot wrap.
  const std::size_t moves = winPercents.size() - 1;
  const std::size_t window = std::clamp<std::size_t>(moves / 10, 2, 8);
  const std::size_t size = std::min(window, winPercents.size());
  std::vector<double> weights;
  for (std::size_t start = 0; start + size <= winPercents.size(); ++start) {
    const std::vector<double> slice(winPercents.begin() + start,
                                    winPercents.begin() + start + size);
    weights.push_back(std::clamp(StandardDeviation(slice), 0.5, 12.0));
  }
  // Brings the count back to one weight per move. With 40 moves there are 41 positions and a
  // window of 4, which gives 38 windows; two copies of the first make 40.
  weights.insert(weights.begin(), size - 2, weights.front());
  return weights;
}

// Bad moves pull this below the plain mean: 100 and 50 give about 66.7 instead of 75. A single
// zero makes the result zero and must return early, as its inverse does not exist.
double HarmonicMean(const std::vector<double>& values) {
  double inverses = 0;
  for (double value : values) {
    if (value <= 0) {
      return 0;
    }
    inverses += 1 / value;
  }
  return values.size() / inverses;
}

// An empty nag equals none of the codes, so an unmarked move adds nothing.
void Count(SideSummary& side, std::optional<int> nag) {
  side.Dubious += nag == notation::kDubiousMove;
  side.Mistakes += nag == notation::kMistake;
  side.Blunders += nag == notation::kBlunder;
}

}  // namespace

int CappedCentipawns(const PositionEvaluation& evaluation) {
  if (evaluation.Kind == PositionEvaluation::MATE) {
    return evaluation.Value > 0 ? kCentipawnCap : evaluation.Value < 0 ? -kCentipawnCap : 0;
  }
  return std::clamp(evaluation.Value, -kCentipawnCap, kCentipawnCap);
}

double MoveAccuracy(double winBefore, double winAfter) {
  if (winAfter >= winBefore) {
    return 100;
  }
  const double raw = 103.1668100711649 * std::exp(-0.04354415386753951 * (winBefore - winAfter)) -
                     3.166924740191411;
  // Both limits are needed: a tiny drop gives nearly 100 before the one is added, and a drop of
  // 100 ends below zero. A drop of 10 points gives about 64.6.
  return std::clamp(raw + 1, 0.0, 100.0);
}

ReviewSummary SummariseReview(const std::vector<ReviewedMove>& moves,
                              const MistakeThresholds& thresholds) {
  ReviewSummary summary;
  if (moves.empty()) {
    return summary;
  }
  // Entry i is the position before move i and entry i + 1 the one after it. Only the first Before
  // is read here, so the moves must follow one another without gaps.
  std::vector<double> winPercents{WhiteWinPercent(moves.front().Before)};
  for (const ReviewedMove& move : moves) {
    winPercents.push_back(WhiteWinPercent(move.After));
  }
  const std::vector<double> weights = VolatilityWeights(winPercents);
  struct Sums {
    double Loss = 0, WeightedAccuracy = 0, Weight = 0;
    std::vector<double> Accuracies;
  };
  std::array<Sums, 2> sums;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const ReviewedMove& move = moves[i];
    const bool white = move.Mover == WHITE;
    const double before = white ? winPercents[i] : 100 - winPercents[i];
    const double after = white ? winPercents[i + 1] : 100 - winPercents[i + 1];
    const int sign = white ? 1 : -1;
    // Positive when the mover lost ground: Black going from -50 to +30 gives -1 * (-50 - 30) = 80.
    // Gains are negative and are added as zero below.
    const int loss = sign * (CappedCentipawns(move.Before) - CappedCentipawns(move.After));
    const double accuracy = MoveAccuracy(before, after);
    Sums& side = sums[move.Mover];
    side.Loss += std::max(0, loss);
    side.WeightedAccuracy += accuracy * weights[i];
    side.Weight += weights[i];
    side.Accuracies.push_back(accuracy);
    SideSummary& counted = summary.Sides[move.Mover];
    ++counted.Moves;
    Count(counted, MistakeNag(move.Before, move.After, move.Mover, thresholds));
  }
  for (COLOR side : {WHITE, BLACK}) {
    SideSummary& out = summary.Sides[side];
    // A side without moves keeps its zeros; the averages below would divide by zero.
    if (out.Moves == 0) {
      continue;
    }
    const Sums& in = sums[side];
    out.AverageCentipawnLoss = in.Loss / out.Moves;
    out.Accuracy = (in.WeightedAccuracy / in.Weight + HarmonicMean(in.Accuracies)) / 2;
  }
  return summary;
}

std::string SideSummaryText(COLOR side, const SideSummary& summary) {
  return ColorName(side) + ": accuracy " + std::to_string(std::lround(summary.Accuracy)) +
         "%, average loss " + std::to_string(std::lround(summary.AverageCentipawnLoss)) +
         " centipawns, " + std::to_string(summary.Dubious) + " ?!, " +
         std::to_string(summary.Mistakes) + " ?, " + std::to_string(summary.Blunders) + " ??";
}

}  // namespace tarnel::model
