#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"
#include "tools/database/MainLines.hpp"

namespace tarnel {

// A game whose main line reaches the position sought, with the move played there (empty
// where the game ends in it).
struct PositionMatch {
  std::size_t Game = 0;  // from 0, as in the index
  std::string NextMove;  // in SAN
};

// How often a move was played in the position, and how those games ended.
struct NextMoveCount {
  std::string Move;  // in SAN; empty for the games that end in the position
  std::size_t Games = 0;
  std::size_t WhiteWins = 0;
  std::size_t Draws = 0;
  std::size_t BlackWins = 0;

  // White's points per game of those with a result, in per cent; none without a result.
  double WhiteScore() const;
};

struct PositionSearchResult {
  std::vector<PositionMatch> Games;  // in the file's order
  std::vector<NextMoveCount> Moves;  // the most played first
  bool Cancelled = false;
};

// A game whose main line reaches the position, with the place of the move played there among
// the moves found.
struct PositionHit {
  std::uint32_t Game = 0;  // from 0, as in the index
  std::uint32_t Move = 0;
};

// The games found, and each move played from the position once, with its SAN: what a count
// over the games needs without a text for each game.
struct PositionHits {
  std::vector<PositionHit> Games;    // in the file's order
  std::vector<NextMoveCount> Moves;  // in no order that means anything
};

// The games whose main line reaches the position of fen: the same placement, side to move,
// castling rights and en passant square that counts. Each game's signature rules most games
// out without a move played; the others are replayed on a few threads, their positions
// compared by their keys.
PositionSearchResult FindPosition(const MainLines& lines, const std::string& fen);
PositionHits FindPositionHits(const MainLines& lines, const std::string& fen);

// The same over the games of an index, their main lines read first (on a few threads);
// progress is called on the caller's thread, with games read and all games, and cancels the
// reading when it answers false (the games read until then are searched).
PositionSearchResult FindPosition(const PgnIndex& index, const std::string& fen,
                                  const ScanProgress& progress = {});

}  // namespace tarnel
