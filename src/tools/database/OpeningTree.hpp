#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"
#include "tools/database/MainLines.hpp"

namespace tarnel {

// One move played in a position, over the games that played it there: how they ended, and
// the ratings of the players who made the move.
struct TreeMove {
  std::string Move;  // in SAN; empty for the games that end in the position
  std::size_t Games = 0;
  std::size_t WhiteWins = 0;
  std::size_t Draws = 0;
  std::size_t BlackWins = 0;
  std::size_t Rated = 0;           // games in which the mover's Elo is known
  long EloSum = 0;                 // of the movers, over those games
  std::size_t RatedOpponents = 0;  // games with a result and the opponent's Elo known
  long OpponentEloSum = 0;         // over those games
  long OpponentPoints = 0;         // the movers' wins less their losses, over those games

  // Of the games' results, in per cent of the games.
  double WhitePercent() const;
  double DrawPercent() const;
  double BlackPercent() const;
  // The movers' average Elo; none without a rated mover.
  std::optional<int> AverageElo() const;
  // The movers' rating performance: their opponents' average Elo, plus 400 for each win and
  // less 400 for each loss, per game; none without a rated opponent.
  std::optional<int> Performance() const;
};

// The moves played in one position, the most played first.
struct OpeningTree {
  std::size_t Games = 0;  // that reach the position
  std::vector<TreeMove> Moves;
};

// The players' ratings in a game, as its tags give them; 0 where a tag gives none.
struct GameElo {
  std::uint16_t White = 0;
  std::uint16_t Black = 0;
};

// Each game's ratings, read once from the index's tags.
std::vector<GameElo> EloOfGames(const PgnIndex& index);

// The games chosen (all of them where chosen is empty) whose main line reaches the position
// of fen, by the moves played there. The side to move in the position makes the move.
OpeningTree TreeOf(const MainLines& lines, const std::vector<GameElo>& elos, const std::string& fen,
                   const std::vector<bool>& chosen = {});

}  // namespace tarnel
