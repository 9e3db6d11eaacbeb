/*
 * Turns the results of a match into win, draw and loss counts, pair counts, a test decision and
 * the text of the report. Scores are seen from the first engine of a pairing, whichever colour it
 * had. The decision and the report weigh the same frequencies through SprtResults, so the printed
 * llr is the one the decision rests on.
 */
#include "play/match/MatchScore.hpp"

#include <iomanip>
#include <map>
#include <numeric>
#include <sstream>

#include "model/GameResult.hpp"

namespace tarnel::play {

namespace {

// The first engine's score in half points.
int HalfPoints(const std::string& result, bool firstIsWhite) {
  if (result == model::kDrawn) {
    return 1;
  }
  // A Black win with the first engine as Black compares false with false and gives 2. A string
  // that is neither a draw nor a White win counts as a Black win, so only finished results belong
  // here.
  return (result == model::kWhiteWins) == firstIsWhite ? 2 : 0;
}

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

}  // namespace

std::vector<PairingScore> PairingScores(const std::vector<ScheduledGame>& schedule,
                                        const std::vector<Pairing>& pairings,
                                        const MatchResults& results) {
  std::vector<PairingScore> scores(pairings.size());
  std::map<std::size_t, std::vector<int>> pairHalves;
  for (const ScheduledGame& game : schedule) {
    if (!results[game.number]) {
      continue;
    }
    PairingScore& score = scores[game.pairing];
    const bool firstIsWhite = game.white == pairings[game.pairing].first;
    const int halves = HalfPoints(*results[game.number], firstIsWhite);
    (halves == 2 ? score.games.wins : halves == 1 ? score.games.draws : score.games.losses)++;
    std::vector<int>& pair = pairHalves[game.pair];
    pair.push_back(halves);
    // Counted once, when the second game arrives: a win and a draw make 2 + 1 = 3 and raise
    // pairs[3]. A lone game stays out of the pair counts. The map spans the pairings, so a pair
    // number must not recur in another one.
    if (pair.size() == 2) {
      score.pairs[pair[0] + pair[1]]++;
    }
  }
  return scores;
}

// Pairs count once one is complete; until then the games are weighed one by one.
ResultFrequencies SprtResults(const PairingScore& score, bool pairs) {
  const bool anyPair = std::accumulate(score.pairs.begin(), score.pairs.end(), 0) > 0;
  return pairs && anyPair ? Pentanomial(score.pairs) : Trinomial(score.games);
}

int SprtDecision(const SprtTest& test, const PairingScore& score, bool pairs) {
  const double llr =
      LogLikelihoodRatio(test.model, test.elo0, test.elo1, SprtResults(score, pairs));
  const SprtLimits bounds = SprtBounds(test.alpha, test.beta);
  // 1 accepts H1, -1 accepts H0, and 0 lets the match go on; reaching a bound exactly is enough.
  return llr >= bounds.upper ? 1 : llr <= bounds.lower ? -1 : 0;
}

std::string PairingReport(const std::string& first, const std::string& second,
                          const PairingScore& score, const std::optional<SprtTest>& sprt,
                          bool pairs) {
  const GameCounts& games = score.games;
  const int played = games.Games();
  std::ostringstream text;
  // 5 wins, 3 losses and 4 draws give (5 + 2) / 12, printed as 0.583; dividing by 2.0 keeps the
  // half point of an odd draw count.
  text << "Score of " << first << " vs " << second << ": " << games.wins << " - " << games.losses
       << " - " << games.draws << "  ["
       << Fixed(played ? (games.wins + games.draws / 2.0) / played : 0.5, 3) << "] " << played
       << "\n";
  // The draw ratio below divides by the games played.
  if (played == 0) {
    return text.str();
  }
  const EloEstimate elo = EstimateElo(SprtResults(score, pairs));
  text << "Elo difference: " << Fixed(elo.elo, 1) << " +/- " << Fixed(elo.margin, 1)
       << ", LOS: " << Fixed(elo.los * 100, 1)
       << " %, DrawRatio: " << Fixed(100.0 * games.draws / played, 1)
       << " %, nElo: " << Fixed(elo.normalizedElo, 1) << "\n";
  if (pairs) {
    text << "Pentanomial: [" << score.pairs[0] << ", " << score.pairs[1] << ", " << score.pairs[2]
         << ", " << score.pairs[3] << ", " << score.pairs[4] << "]\n";
  }
  if (sprt) {
    const double llr =
        LogLikelihoodRatio(sprt->model, sprt->elo0, sprt->elo1, SprtResults(score, pairs));
    const SprtLimits bounds = SprtBounds(sprt->alpha, sprt->beta);
    // The percentage is the way gone to the bound on the llr's side: with bounds of -2.94 and
    // 2.94, an llr of -1.47 gives -50.0%.
    text << "SPRT: llr " << Fixed(llr, 2) << " ("
         << Fixed(100 * llr / (llr >= 0 ? bounds.upper : -bounds.lower), 1) << "%), lbound "
         << Fixed(bounds.lower, 2) << ", ubound " << Fixed(bounds.upper, 2) << " ("
         << (sprt->model == EloModel::NORMALIZED ? "normalized" : "logistic") << " Elo "
         << Fixed(sprt->elo0, 1) << " to " << Fixed(sprt->elo1, 1) << ", "
         << (pairs ? "pentanomial" : "trinomial") << ")\n";
  }
  return text.str();
}

}  // namespace tarnel::play
