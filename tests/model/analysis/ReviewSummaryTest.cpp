#include <gtest/gtest.h>

#include <cmath>

#include "model/analysis/ReviewSummary.hpp"

namespace tarnel::model {
namespace {

PositionEvaluation Cp(int value) { return {PositionEvaluation::CENTIPAWNS, value}; }

// The moves between consecutive evaluations from White's side, White moving first.
std::vector<ReviewedMove> Moves(const std::vector<PositionEvaluation>& evaluations) {
  std::vector<ReviewedMove> moves;
  for (std::size_t i = 1; i < evaluations.size(); ++i) {
    moves.push_back({i % 2 == 1 ? WHITE : BLACK, evaluations[i - 1], evaluations[i]});
  }
  return moves;
}

TEST(ReviewSummary, AMoveThatLosesNothingIsExactAndOneThatLosesAllIsNone) {
  EXPECT_DOUBLE_EQ(MoveAccuracy(50, 50), 100);
  EXPECT_DOUBLE_EQ(MoveAccuracy(40, 60), 100);
  EXPECT_NEAR(MoveAccuracy(60, 50), 64.58, 0.01);  // 103.1668 × e^(−0.4354) − 3.1669 + 1
  EXPECT_DOUBLE_EQ(MoveAccuracy(100, 0), 0);
}

// Worked by hand: 0.20, 0.20, 1.20, -1.80, -1.80. Black's first move loses a pawn, White's
// second three. The winning chances are 51.84, 51.84, 60.87, 34.01, 34.01; with four moves the
// window is two positions, so the weights are their spreads, 0 (held at 0.5), 4.51, 13.43
// (held at 12) and 0 (0.5). White's accuracies 100 and 29.87 weigh 0.5 and 12: a weighted
// mean of 32.67, a harmonic one of 46.00, together 39.34; Black's 67.46 and 100, 75.64.
TEST(ReviewSummary, AccuracyAndAverageLossAsWorkedByHand) {
  const ReviewSummary summary =
      SummariseReview(Moves({Cp(20), Cp(20), Cp(120), Cp(-180), Cp(-180)}));
  EXPECT_EQ(summary.Of(WHITE).Moves, 2);
  EXPECT_DOUBLE_EQ(summary.Of(WHITE).AverageCentipawnLoss, 150);
  EXPECT_DOUBLE_EQ(summary.Of(BLACK).AverageCentipawnLoss, 50);
  EXPECT_NEAR(summary.Of(WHITE).Accuracy, 39.34, 0.01);
  EXPECT_NEAR(summary.Of(BLACK).Accuracy, 75.64, 0.01);
  // 26.86 points lost by White is a mistake; Black's 9.03 is under every threshold.
  EXPECT_EQ(summary.Of(WHITE).Mistakes, 1);
  EXPECT_EQ(summary.Of(WHITE).Blunders + summary.Of(WHITE).Dubious, 0);
  EXPECT_EQ(summary.Of(BLACK).Dubious + summary.Of(BLACK).Mistakes, 0);
}

// Thirty moves along 3 × sin(ply / 3) pawns: the window is three positions, the first
// weight repeated once for the first move, as lichess's computation does.
TEST(ReviewSummary, ALongerGameWeighsEachMoveByTheSwingAroundIt) {
  std::vector<PositionEvaluation> evaluations;
  for (int ply = 0; ply <= 30; ++ply) {
    evaluations.push_back(Cp(static_cast<int>(std::lround(300 * std::sin(ply / 3.0)))));
  }
  const ReviewSummary summary = SummariseReview(Moves(evaluations));
  EXPECT_EQ(summary.Of(WHITE).Moves, 15);
  EXPECT_NEAR(summary.Of(WHITE).AverageCentipawnLoss, 33.87, 0.01);
  EXPECT_NEAR(summary.Of(BLACK).AverageCentipawnLoss, 28.2, 0.01);
  EXPECT_NEAR(summary.Of(WHITE).Accuracy, 87.15, 0.01);
  EXPECT_NEAR(summary.Of(BLACK).Accuracy, 89.38, 0.01);
}

// A mate counts as ten pawns, and so does anything beyond: a mate given away for a won
// position of twelve pawns loses nothing; a mate thrown away for a level one loses ten.
TEST(ReviewSummary, MatesAndHugeScoresCountAsTenPawns) {
  const PositionEvaluation mate{PositionEvaluation::MATE, 4};
  const ReviewSummary kept = SummariseReview({{WHITE, mate, Cp(1200)}});
  EXPECT_DOUBLE_EQ(kept.Of(WHITE).AverageCentipawnLoss, 0);
  EXPECT_DOUBLE_EQ(kept.Of(WHITE).Accuracy, 100);
  const ReviewSummary thrown = SummariseReview({{WHITE, mate, Cp(0)}});
  EXPECT_DOUBLE_EQ(thrown.Of(WHITE).AverageCentipawnLoss, 1000);
  EXPECT_EQ(thrown.Of(WHITE).Blunders, 1);
  EXPECT_EQ(thrown.Of(BLACK).Moves, 0);
}

TEST(ReviewSummary, TheSidesFiguresInASentence) {
  SideSummary white;
  white.Moves = 20;
  white.Accuracy = 86.6;
  white.AverageCentipawnLoss = 23.4;
  white.Dubious = 2;
  white.Blunders = 1;
  EXPECT_EQ(SideSummaryText(WHITE, white),
            "White: accuracy 87%, average loss 23 centipawns, 2 ?!, 0 ?, 1 ??");
}

}  // namespace
}  // namespace tarnel::model
