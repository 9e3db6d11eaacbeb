#pragma once

#include <string>
#include <vector>

#include "model/ChessMove.hpp"

namespace tarnel::model {

// What a tablebase says of a position, for the side to move.
enum class TablebaseOutcome { WIN, DRAW, LOSS };

// What a tablebase's distance counts: half-moves to mate (Gaviota's DTM), half-moves to the
// next capture or pawn move that keeps the result (Syzygy's DTZ), or nothing (a draw).
enum class DistanceKind { NONE, MATE, ZEROING };

struct TablebaseResult {
  TablebaseOutcome Outcome = TablebaseOutcome::DRAW;
  DistanceKind Distance = DistanceKind::NONE;
  int Plies = 0;

  bool operator==(const TablebaseResult& other) const {
    return Outcome == other.Outcome && Distance == other.Distance && Plies == other.Plies;
  }
  bool operator!=(const TablebaseResult& other) const { return !(*this == other); }
};

// A legal move with the result it leads to, for the side that plays it.
struct TablebaseMove {
  ChessMove Move;
  TablebaseResult Result;
};

// A position's result and every legal move's, the best move first.
struct TablebaseProbe {
  TablebaseResult Position;
  std::vector<TablebaseMove> Moves;
};

// The result of the position before a move for the side that made it, from the result of
// the position after it for the side then to move: a loss there in n half-moves is a win
// here in n + 1.
TablebaseResult BeforeMove(const TablebaseResult& after);

// Whether a is better than b for the side they are told for: a win beats a draw beats a
// loss, a shorter win beats a longer one and a longer loss a shorter one.
bool IsBetter(const TablebaseResult& a, const TablebaseResult& b);

// The moves ordered best first; moves of equal results keep their order.
void SortBestFirst(std::vector<TablebaseMove>& moves);

// The result as the pane words it: "Win, mate in 8", "Loss, mated in 3", "Draw", or with a
// zeroing distance "Win, 12 plies to zeroing".
std::string ResultText(const TablebaseResult& result);

}  // namespace tarnel::model
