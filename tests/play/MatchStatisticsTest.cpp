#include <gtest/gtest.h>

#include <cmath>

#include "play/match/MatchStatistics.hpp"

namespace tarnel::play {
namespace {

// The expected values come from match_statistics.py beside this file, which derives them
// from the formulas on its own: for three results it maximizes the likelihood directly over
// the parameter the hypothesis leaves free, instead of solving for the tilt as the program
// does. A count of zero is taken as 0.001 there too.
struct STATISTICS_CASE {
  ResultFrequencies results;  // losses, draws, wins; or the five pair scores, 0 first
  double elo;
  double margin;
  double normalizedElo;
  double los;
  double logistic0to5;
  double normalized0to5;
  double logisticMinus3to1;
  double normalizedMinus3to1;
};

const ResultFrequencies kLopsided = Trinomial({10, 30, 0});
const ResultFrequencies kUnseenPairs = Pentanomial({0, 10, 40, 30, 5});

const STATISTICS_CASE kCases[] = {
    // 40 wins, 100 draws, 60 losses: a score of 45 %.
    {Trinomial({40, 100, 60}), -34.860070, 34.159269, -49.633655, 0.021676, -0.616120, -0.427642,
     -0.447502, -0.319039},
    {Trinomial({260, 500, 200}), 21.743065, 15.220655, 31.498400, 0.997515, 1.596004, 1.148189,
     1.507321, 1.029651},
    // No loss at all: the loss counts 0.001 times.
    {kLopsided, 88.727919, 50.143866, 200.548574, 0.999869, 0.571398, 0.284432, 0.461763, 0.231307},
    // The same score as the first on a fifth of the games: the same Elo, a wider interval.
    {Trinomial({8, 20, 12}), -34.860070, 77.425019, -49.633655, 0.183128, -0.123224, -0.085528,
     -0.089500, -0.063808},
    {Pentanomial({5, 60, 120, 80, 10}), 18.969860, 17.432252, 31.687058, 0.983778, 1.036069,
     0.660241, 1.000862, 0.591553},
    {kUnseenPairs, 61.955821, 29.137837, 113.710370, 0.999990, 1.213806, 0.712664, 0.981065,
     0.585742},
    {Pentanomial({20, 80, 200, 70, 10}), -13.721692, 14.689757, -23.111071, 0.033342, -1.445042,
     -0.805729, -0.909685, -0.556911},
};

class MatchStatisticsTest : public testing::TestWithParam<STATISTICS_CASE> {};

TEST_P(MatchStatisticsTest, EloIntervalAndLikelihoodOfSuperiority) {
  const STATISTICS_CASE& c = GetParam();
  const EloEstimate estimate = EstimateElo(c.results);
  EXPECT_NEAR(estimate.elo, c.elo, 1e-5);
  EXPECT_NEAR(estimate.margin, c.margin, 1e-5);
  EXPECT_NEAR(estimate.normalizedElo, c.normalizedElo, 1e-5);
  EXPECT_NEAR(estimate.los, c.los, 1e-6);
}

TEST_P(MatchStatisticsTest, LogLikelihoodRatioInBothModels) {
  const STATISTICS_CASE& c = GetParam();
  EXPECT_NEAR(LogLikelihoodRatio(EloModel::LOGISTIC, 0, 5, c.results), c.logistic0to5, 1e-5);
  EXPECT_NEAR(LogLikelihoodRatio(EloModel::NORMALIZED, 0, 5, c.results), c.normalized0to5, 1e-5);
  EXPECT_NEAR(LogLikelihoodRatio(EloModel::LOGISTIC, -3, 1, c.results), c.logisticMinus3to1, 1e-5);
  EXPECT_NEAR(LogLikelihoodRatio(EloModel::NORMALIZED, -3, 1, c.results), c.normalizedMinus3to1,
              1e-5);
}

// Every game won: the interval reaches a sure win, where Elo has no bound.
TEST(MatchStatisticsEdgeTest, AnIntervalReachingCertaintyIsUnbounded) {
  const EloEstimate estimate = EstimateElo(Trinomial({5, 0, 0}));
  EXPECT_GT(estimate.elo, 1000);
  EXPECT_TRUE(std::isinf(estimate.margin));
}

INSTANTIATE_TEST_SUITE_P(Counts, MatchStatisticsTest, testing::ValuesIn(kCases));

TEST(SprtBoundsTest, FollowFromTheErrorRates) {
  EXPECT_NEAR(SprtBounds(0.05, 0.05).lower, -2.944439, 1e-6);
  EXPECT_NEAR(SprtBounds(0.05, 0.05).upper, 2.944439, 1e-6);
  EXPECT_NEAR(SprtBounds(0.05, 0.1).lower, -2.251292, 1e-6);
  EXPECT_NEAR(SprtBounds(0.05, 0.1).upper, 2.890372, 1e-6);
}

// Swapping the engines mirrors everything: the ratio of the same hypotheses, seen from the
// other side, tests the opposite strengths.
TEST(MatchStatisticsSymmetryTest, TheOtherSideSeesTheMirror) {
  const EloEstimate first = EstimateElo(Pentanomial({5, 60, 120, 80, 10}));
  const EloEstimate second = EstimateElo(Pentanomial({10, 80, 120, 60, 5}));
  EXPECT_NEAR(first.elo, -second.elo, 1e-9);
  EXPECT_NEAR(first.los, 1 - second.los, 1e-9);
  EXPECT_NEAR(LogLikelihoodRatio(EloModel::NORMALIZED, 0, 5, Trinomial({40, 100, 60})),
              LogLikelihoodRatio(EloModel::NORMALIZED, 0, -5, Trinomial({60, 100, 40})), 1e-9);
}

}  // namespace
}  // namespace tarnel::play
