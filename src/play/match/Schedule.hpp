#pragma once

#include <cstddef>
#include <vector>

namespace tarnel::play {

// Two engines of the match that meet, by their places in the list of engines.
struct Pairing {
  std::size_t first = 0;
  std::size_t second = 0;

  bool operator==(const Pairing& other) const {
    return first == other.first && second == other.second;
  }
};

// A gauntlet: the first engine against each of the others. A round robin: every engine
// against every other, once a round.
enum class Tournament { GAUNTLET, ROUND_ROBIN };

std::vector<Pairing> Pairings(Tournament tournament, std::size_t engines);

// One game of the match: its place in the schedule, who plays which side, on which
// opening, and the pair of games on that opening it belongs to.
struct ScheduledGame {
  std::size_t number = 0;  // from 0, in the order the games start
  int round = 1;           // from 1
  int gameInRound = 1;     // from 1, across the pairings of the round
  std::size_t pairing = 0;
  std::size_t white = 0;  // places in the list of engines
  std::size_t black = 0;
  std::size_t opening = 0;  // the place in the suite
  std::size_t pair = 0;     // games of one pair share it, and their opening
};

// Every game: in each round, each pairing plays `games` games, its first engine White in the
// first, the colours changing from game to game. With `repeat` each opening is played twice,
// with the colours swapped; otherwise each game has the next. The openings are taken in the
// order given, over again when the suite runs out.
std::vector<ScheduledGame> Schedule(const std::vector<Pairing>& pairings, int rounds, int games,
                                    bool repeat, const std::vector<std::size_t>& openingOrder);

}  // namespace tarnel::play
