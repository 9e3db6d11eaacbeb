/*
 * Builds the table of moves played in a position from the hits of a position search. TreeOf goes
 * over the hits once, and Count adds each game to its move's row as plain sums; percentages,
 * average and performance are worked out from those sums when asked for. The ratings are a list
 * made beforehand by EloOfGames, looked up by the same game numbers as the lines.
 */
#include "tools/database/OpeningTree.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "model/Fen.hpp"
#include "tools/database/PositionSearch.hpp"

namespace tarnel {

namespace {

constexpr long kPerformanceStep = 400;  // Elo points a win is worth over the opponents' average

double PercentOf(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

constexpr long kHighestElo = 4000;

// The Elo a tag gives; 0 for a tag that is empty or no rating.
std::uint16_t EloOf(const std::string& tag) {
  // Only the leading number counts: "2500 est" gives 2500, while "-" and "4001" give 0. The upper
  // limit also keeps the value within 16 bits.
  const long elo = std::strtol(tag.c_str(), nullptr, 10);
  return elo > 0 && elo <= kHighestElo ? static_cast<std::uint16_t>(elo) : 0;
}

// Counts one game in the move's row, the mover playing with the colour given.
void Count(TreeMove& move, const GameElo& elo, Outcome outcome, bool whiteMoves) {
  ++move.Games;
  move.WhiteWins += outcome == Outcome::WhiteWins ? 1 : 0;
  move.Draws += outcome == Outcome::Draw ? 1 : 0;
  move.BlackWins += outcome == Outcome::BlackWins ? 1 : 0;
  const std::uint16_t mover = whiteMoves ? elo.White : elo.Black;
  const std::uint16_t opponent = whiteMoves ? elo.Black : elo.White;
  if (mover != 0) {
    ++move.Rated;
    move.EloSum += mover;
  }
  // A performance needs a result, so a game with an unknown outcome may add to the movers' average
  // but not to these sums.
  if (opponent != 0 && outcome != Outcome::Unknown) {
    ++move.RatedOpponents;
    move.OpponentEloSum += opponent;
    const Outcome won = whiteMoves ? Outcome::WhiteWins : Outcome::BlackWins;
    const Outcome lost = whiteMoves ? Outcome::BlackWins : Outcome::WhiteWins;
    move.OpponentPoints += outcome == won ? 1 : outcome == lost ? -1 : 0;
  }
}

}  // namespace

// Games with an unknown outcome stay in the divisor: with one win each, one draw and one unknown,
// the three shares are 25 and add up to 75.
double TreeMove::WhitePercent() const { return PercentOf(WhiteWins, Games); }
double TreeMove::DrawPercent() const { return PercentOf(Draws, Games); }
double TreeMove::BlackPercent() const { return PercentOf(BlackWins, Games); }

std::optional<int> TreeMove::AverageElo() const {
  if (Rated == 0) {
    return std::nullopt;
  }
  return static_cast<int>(std::lround(static_cast<double>(EloSum) / static_cast<double>(Rated)));
}

std::optional<int> TreeMove::Performance() const {
  if (RatedOpponents == 0) {
    return std::nullopt;
  }
  const double games = static_cast<double>(RatedOpponents);
  // Opponents of 2400 and 2500, one beaten and one held to a draw, give (4900 + 400 * 1) / 2 =
  // 2650.
  return static_cast<int>(std::lround(
      (static_cast<double>(OpponentEloSum) + kPerformanceStep * OpponentPoints) / games));
}

std::vector<GameElo> EloOfGames(const PgnIndex& index) {
  std::vector<GameElo> elos(index.Games.size());
  for (std::size_t game = 0; game < elos.size(); ++game) {
    elos[game] = {EloOf(index.Tag(game, IndexedTag::WhiteElo)),
                  EloOf(index.Tag(game, IndexedTag::BlackElo))};
  }
  return elos;
}

OpeningTree TreeOf(const MainLines& lines, const std::vector<GameElo>& elos, const std::string& fen,
                   const std::vector<bool>& chosen) {
  const bool whiteMoves = model::Fen(fen).GetPosition().SideToMove() == model::WHITE;
  const PositionHits found = FindPositionHits(lines, fen);
  // Rows stand at the same places as found.Moves, so a hit's Move picks its row and the text can
  // wait until the end.
  std::vector<TreeMove> moves(found.Moves.size());
  OpeningTree tree;
  for (const PositionHit& hit : found.Games) {
    // A game beyond the end of a non-empty chosen counts as not chosen.
    if (!chosen.empty() && (hit.Game >= chosen.size() || !chosen[hit.Game])) {
      continue;
    }
    ++tree.Games;
    Count(moves[hit.Move], hit.Game < elos.size() ? elos[hit.Game] : GameElo{},
          lines.OutcomeOf(hit.Game), whiteMoves);
  }
  for (std::size_t place = 0; place < moves.size(); ++place) {
    // A move played only in games left out by chosen has no games here and gets no row.
    if (moves[place].Games != 0) {
      moves[place].Move = found.Moves[place].Move;
      tree.Moves.push_back(std::move(moves[place]));
    }
  }
  std::sort(tree.Moves.begin(), tree.Moves.end(), [](const TreeMove& a, const TreeMove& b) {
    // Equal counts go by the move's text, which puts the empty one first among them.
    return a.Games != b.Games ? a.Games > b.Games : a.Move < b.Move;
  });
  return tree;
}

}  // namespace tarnel
