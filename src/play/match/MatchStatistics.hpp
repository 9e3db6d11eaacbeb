#pragma once

#include <array>
#include <vector>

namespace tarnel::play {

// The results of one engine against another, from the first engine's side.
struct GameCounts {
  int wins = 0;
  int draws = 0;
  int losses = 0;

  int Games() const { return wins + draws + losses; }
};

// Games played in pairs on the same opening, colours swapped, counted by the first engine's
// score over the pair: 0, ½, 1, 1½ or 2 points (a loss and a win count as a draw and a draw).
using PairCounts = std::array<int, 5>;

// The strength difference the results show, in logistic Elo, with the half-width of its
// 95 % interval, the normalized Elo (the score's distance from an even match in standard
// deviations, scaled to Elo near zero) and the likelihood of superiority.
struct EloEstimate {
  double elo = 0;
  double margin = 0;
  double normalizedElo = 0;
  double los = 0.5;
};

// A frequency of each result, lowest score first: either the three game results (loss,
// draw, win) or the five pair scores. A result never seen counts 0.001 times, so that the
// arithmetic stays finite, as fishtest does.
using ResultFrequencies = std::vector<double>;

ResultFrequencies Trinomial(const GameCounts& counts);
ResultFrequencies Pentanomial(const PairCounts& pairs);

// The estimate from the mean and the variance of the score per game.
EloEstimate EstimateElo(const ResultFrequencies& results);

// The two models of fishtest's sequential probability ratio test. Logistic: the hypotheses
// are expected scores 1 / (1 + 10^(-elo/400)). Normalized: the hypotheses are t-values
// (mean score - ½) / (standard deviation per game), elo / (800 / ln 10), and √2 times that
// for pairs, whose deviation is that of two games.
enum class EloModel { LOGISTIC, NORMALIZED };

// The generalized log-likelihood ratio of elo1 against elo0: N times the expected log ratio
// of the two most likely distributions of results that meet each hypothesis.
double LogLikelihoodRatio(EloModel model, double elo0, double elo1,
                          const ResultFrequencies& results);

// Where the test stops: below `lower` it accepts elo0, above `upper` elo1, with the error
// rates alpha (accepting elo1 wrongly) and beta (accepting elo0 wrongly).
struct SprtLimits {
  double lower = 0;
  double upper = 0;
};
SprtLimits SprtBounds(double alpha, double beta);

}  // namespace tarnel::play
