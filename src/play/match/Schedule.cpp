/*
 * Turns the form of a tournament into pairings, and the pairings into the full list of games in
 * playing order. Schedule walks the pairings as given, so their order fixes who meets first in
 * each round. Nothing is kept between calls.
 */
#include "play/match/Schedule.hpp"

#include "base/Contract.hpp"

namespace tarnel::play {

std::vector<Pairing> Pairings(Tournament tournament, std::size_t engines) {
  std::vector<Pairing> pairings;
  for (std::size_t first = 0; first < engines; ++first) {
    for (std::size_t second = first + 1; second < engines; ++second) {
      pairings.push_back(Pairing{first, second});
    }
    // Four engines give 6 pairings in a round robin, but only the 3 of engine 0 in a gauntlet.
    if (tournament == Tournament::GAUNTLET) {
      break;
    }
  }
  return pairings;
}

std::vector<ScheduledGame> Schedule(const std::vector<Pairing>& pairings, int rounds, int games,
                                    bool repeat, const std::vector<std::size_t>& openingOrder) {
  TN_ASSERT(!openingOrder.empty());
  const int gamesPerOpening = repeat ? 2 : 1;
  const int openingsPerRound = (games + gamesPerOpening - 1) / gamesPerOpening;
  std::vector<ScheduledGame> schedule;
  std::size_t pairs = 0;
  for (int round = 1; round <= rounds; ++round) {
    int gameInRound = 1;
    for (std::size_t p = 0; p < pairings.size(); ++p, pairs += (games + 1) / 2) {
      for (int game = 0; game < games; ++game) {
        ScheduledGame scheduled;
        scheduled.number = schedule.size();
        scheduled.round = round;
        scheduled.gameInRound = gameInRound++;
        scheduled.pairing = p;
        const bool firstIsWhite = game % 2 == 0;
        scheduled.white = firstIsWhite ? pairings[p].first : pairings[p].second;
        scheduled.black = firstIsWhite ? pairings[p].second : pairings[p].first;
        // The pairing plays no part here, so all pairings of a round get the same openings. With 4
        // games a round, repeated openings and 3 in the order, game index 3 of round 2 draws 1 * 2
        // + 1 = 3, which wraps to the first.
        const std::size_t drawn =
            static_cast<std::size_t>((round - 1) * openingsPerRound + game / gamesPerOpening);
        scheduled.opening = openingOrder[drawn % openingOrder.size()];
        scheduled.pair = pairs + static_cast<std::size_t>(game / 2);
        schedule.push_back(scheduled);
      }
    }
  }
  return schedule;
}

}  // namespace tarnel::play
