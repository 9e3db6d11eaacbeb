#include "play/match/MatchStatistics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Contract.hpp"

namespace tarnel::play {

namespace {

constexpr double kUnseenResult = 1e-3;
// The standard normal quantile of 97.5 %: a 95 % interval is the mean ± this many errors.
constexpr double kNormal975 = 1.959963984540054;
// Normalized Elo per unit of t-value: 800 / ln 10.
const double kNormalizedEloPerT = 800.0 / std::log(10.0);

// A distribution of scores: the value of each result (0 to 1, in steps) and its probability.
struct Distribution {
  std::vector<double> values;
  std::vector<double> probabilities;
};

struct SampleMoments {
  double mean = 0;
  double variance = 0;
};

SampleMoments Moments(const std::vector<double>& values, const std::vector<double>& probabilities) {
  SampleMoments moments;
  for (std::size_t i = 0; i < values.size(); ++i) {
    moments.mean += probabilities[i] * values[i];
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    moments.variance += probabilities[i] * (values[i] - moments.mean) * (values[i] - moments.mean);
  }
  return moments;
}

double Total(const ResultFrequencies& results) {
  return std::accumulate(results.begin(), results.end(), 0.0);
}

Distribution ToDistribution(const ResultFrequencies& results) {
  TN_ASSERT(results.size() == 3 || results.size() == 5);
  const double total = Total(results);
  Distribution distribution;
  for (std::size_t i = 0; i < results.size(); ++i) {
    distribution.values.push_back(static_cast<double>(i) / (results.size() - 1));
    distribution.probabilities.push_back(results[i] / total);
  }
  return distribution;
}

// The x with sum p_i a_i / (1 + x a_i) = 0, where the a_i have both signs: the sum falls
// as x rises between the poles -1 / max a and -1 / min a, so halving the interval finds it.
double SolveSecular(const std::vector<double>& a, const std::vector<double>& p) {
  const auto [lowest, highest] = std::minmax_element(a.begin(), a.end());
  TN_ASSERT(*lowest < 0 && *highest > 0);
  double low = -1 / *highest;
  double high = -1 / *lowest;
  for (int step = 0; step < 200; ++step) {
    const double middle = (low + high) / 2;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      sum += p[i] * a[i] / (1 + middle * a[i]);
    }
    (sum > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

// The distribution closest to the observed one, in likelihood, among those that satisfy
// sum q_i a_i = 0: q_i = p_i / (1 + x a_i).
std::vector<double> Tilted(const std::vector<double>& a, const std::vector<double>& p) {
  const double x = SolveSecular(a, p);
  std::vector<double> q(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    q[i] = p[i] / (1 + x * a[i]);
  }
  return q;
}

// The most likely distribution whose mean score is `score`.
std::vector<double> MostLikelyWithMean(const Distribution& observed, double score) {
  std::vector<double> a;
  for (double value : observed.values) {
    a.push_back(value - score);
  }
  return Tilted(a, observed.probabilities);
}

// The most likely distribution whose t-value (mean - reference) / deviation is t: the
// constraint is linearized around the current guess, from the uniform distribution on,
// until the guess stays put.
std::vector<double> MostLikelyWithT(const Distribution& observed, double reference, double t) {
  std::vector<double> guess(observed.values.size(), 1.0 / observed.values.size());
  for (int round = 0; round < 100; ++round) {
    const SampleMoments moments = Moments(observed.values, guess);
    const double deviation = std::sqrt(moments.variance);
    std::vector<double> a;
    for (double value : observed.values) {
      const double spread = (moments.mean - value) / deviation;
      a.push_back(value - reference - t * deviation * (1 + spread * spread) / 2);
    }
    const std::vector<double> next = Tilted(a, observed.probabilities);
    double change = 0;
    for (std::size_t i = 0; i < next.size(); ++i) {
      change = std::max(change, std::abs(next[i] - guess[i]));
    }
    guess = next;
    if (change < 1e-12) {
      break;
    }
  }
  return guess;
}

double LogisticScore(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

// An interval that reaches a sure win or a sure loss has no bound in Elo.
double LogisticElo(double score) {
  if (score <= 0 || score >= 1) {
    return score <= 0 ? -HUGE_VAL : HUGE_VAL;
  }
  return -400 * std::log10(1 / score - 1);
}

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

}  // namespace

ResultFrequencies Trinomial(const GameCounts& counts) {
  ResultFrequencies results{static_cast<double>(counts.losses), static_cast<double>(counts.draws),
                            static_cast<double>(counts.wins)};
  std::replace(results.begin(), results.end(), 0.0, kUnseenResult);
  return results;
}

ResultFrequencies Pentanomial(const PairCounts& pairs) {
  ResultFrequencies results(pairs.begin(), pairs.end());
  std::replace(results.begin(), results.end(), 0.0, kUnseenResult);
  return results;
}

// The score per game and its variance: a pair's score is the mean of its two games, whose
// variance is half that of the pair's mean over one game.
EloEstimate EstimateElo(const ResultFrequencies& results) {
  const Distribution distribution = ToDistribution(results);
  const SampleMoments moments = Moments(distribution.values, distribution.probabilities);
  const bool pairs = results.size() == 5;
  const double games = Total(results) * (pairs ? 2 : 1);
  const double variancePerGame = moments.variance * (pairs ? 2 : 1);
  const double error = std::sqrt(variancePerGame / games);
  EloEstimate estimate;
  estimate.elo = LogisticElo(moments.mean);
  estimate.margin = (LogisticElo(moments.mean + kNormal975 * error) -
                     LogisticElo(moments.mean - kNormal975 * error)) /
                    2;
  estimate.normalizedElo = (moments.mean - 0.5) / std::sqrt(variancePerGame) * kNormalizedEloPerT;
  estimate.los = NormalCdf((moments.mean - 0.5) / error);
  return estimate;
}

double LogLikelihoodRatio(EloModel model, double elo0, double elo1,
                          const ResultFrequencies& results) {
  const Distribution observed = ToDistribution(results);
  std::vector<double> under0;
  std::vector<double> under1;
  if (model == EloModel::LOGISTIC) {
    under0 = MostLikelyWithMean(observed, LogisticScore(elo0));
    under1 = MostLikelyWithMean(observed, LogisticScore(elo1));
  } else {
    const double perUnit = results.size() == 5 ? std::sqrt(2.0) : 1.0;
    under0 = MostLikelyWithT(observed, 0.5, elo0 / kNormalizedEloPerT * perUnit);
    under1 = MostLikelyWithT(observed, 0.5, elo1 / kNormalizedEloPerT * perUnit);
  }
  double expected = 0;
  for (std::size_t i = 0; i < under0.size(); ++i) {
    expected += observed.probabilities[i] * (std::log(under1[i]) - std::log(under0[i]));
  }
  return Total(results) * expected;
}

SprtLimits SprtBounds(double alpha, double beta) {
  return SprtLimits{std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}

}  // namespace tarnel::play
