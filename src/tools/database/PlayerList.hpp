#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"

namespace tarnel {

// How a player or a side fared over some games.
struct Results {
  std::size_t Games = 0;
  std::size_t Wins = 0;
  std::size_t Draws = 0;
  std::size_t Losses = 0;

  // Points per game of those with a result, in per cent; 0 without a result.
  double Score() const;
};

// One player of a database, over the games they played.
struct PlayerSummary {
  std::string Name;
  Results Record;
  int LowestElo = 0;  // both 0 where no game gives the player's Elo
  int HighestElo = 0;
  int FirstYear = 0;  // both 0 where no game gives its year
  int LastYear = 0;
};

// One event of a database.
struct EventSummary {
  std::string Name;
  std::size_t Games = 0;
  std::size_t Players = 0;
  int FirstYear = 0;  // both 0 where no game gives its year
  int LastYear = 0;
};

// The players of the games (as White or Black, a game without names counting for none),
// the most games first, then by name.
std::vector<PlayerSummary> ListPlayers(const PgnIndex& index);
// The events of the games (a game without an event counting for none), in the same order.
std::vector<EventSummary> ListEvents(const PgnIndex& index);

// For each game of the index, whether the player named plays in it (or it is of the event
// named).
std::vector<bool> GamesOfPlayer(const PgnIndex& index, const std::string& name);
std::vector<bool> GamesOfEvent(const PgnIndex& index, const std::string& name);

// How a player fared with one opening: its ECO code and name as the games' tags give them.
struct OpeningRecord {
  std::string Opening;  // "B90 Sicilian Defence: Najdorf", or empty without tags
  Results Record;
};

// A player's games by the colour they had: the results, and each opening's, the most
// played first.
struct PlayerReport {
  PlayerSummary Player;
  Results AsWhite;
  Results AsBlack;
  std::vector<OpeningRecord> WhiteOpenings;
  std::vector<OpeningRecord> BlackOpenings;
};

PlayerReport ReportOn(const PgnIndex& index, const std::string& name);

}  // namespace tarnel
