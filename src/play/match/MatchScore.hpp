#pragma once

#include <optional>
#include <string>
#include <vector>

#include "play/match/MatchOptions.hpp"
#include "play/match/MatchStatistics.hpp"
#include "play/match/Schedule.hpp"

namespace tarnel::play {

// The results of one pairing from its first engine's side, game by game and pair by pair.
struct PairingScore {
  GameCounts games;
  PairCounts pairs{};
};

// The results of the games played, by their number in the schedule ("1-0", "0-1",
// "1/2-1/2"); none for a game not played yet.
using MatchResults = std::vector<std::optional<std::string>>;

// Each pairing's score; a pair counts once both of its games are over.
std::vector<PairingScore> PairingScores(const std::vector<ScheduledGame>& schedule,
                                        const std::vector<Pairing>& pairings,
                                        const MatchResults& results);

// What the estimate and the SPRT weigh: the pairs when the games come in pairs, else the
// single games.
ResultFrequencies SprtResults(const PairingScore& score, bool pairs);

// The decision of the test on the score: +1 for elo1, -1 for elo0, 0 while it goes on.
int SprtDecision(const SprtTest& test, const PairingScore& score, bool pairs);

// The standing of a pairing as a few lines:
//   Score of A vs B: 12 - 8 - 30  [0.540] 50
//   Elo difference: 27.9 +/- 52.3, LOS: 85.7 %, DrawRatio: 60.0 %, nElo: 40.1
//   Pentanomial: [0, 3, 15, 6, 1]
//   SPRT: llr 0.32 (10.9%), lbound -2.94, ubound 2.94 (normalized Elo, pentanomial)
std::string PairingReport(const std::string& first, const std::string& second,
                          const PairingScore& score, const std::optional<SprtTest>& sprt,
                          bool pairs);

}  // namespace tarnel::play
