/*
 * Turns the tablebase result of the position after a move into one for the player making it, ranks
 * such results and words them for display. Outcomes are told from one side's view, so BeforeMove
 * has to be applied before results of different moves are compared.
 */
#include "model/tablebase/TablebaseResult.hpp"

#include <algorithm>

namespace tarnel::model {

namespace {

TablebaseOutcome Reversed(TablebaseOutcome outcome) {
  switch (outcome) {
    case TablebaseOutcome::WIN:
      return TablebaseOutcome::LOSS;
    case TablebaseOutcome::LOSS:
      return TablebaseOutcome::WIN;
    case TablebaseOutcome::DRAW:
      break;
  }
  return TablebaseOutcome::DRAW;
}

// Higher is better for the side the result is told for.
int Rank(TablebaseOutcome outcome) {
  switch (outcome) {
    case TablebaseOutcome::WIN:
      return 2;
    case TablebaseOutcome::DRAW:
      return 1;
    case TablebaseOutcome::LOSS:
      break;
  }
  return 0;
}

// Full moves of a distance in half-moves, the side to move's own counted.
int MovesOf(int plies) { return (plies + 1) / 2; }

}  // namespace

TablebaseResult BeforeMove(const TablebaseResult& after) {
  TablebaseResult before = after;
  before.Outcome = Reversed(after.Outcome);
  if (after.Distance != DistanceKind::NONE) {
    // The move itself adds one half-move: a loss in 4 plies for the opponent becomes a win in 5
    // for the mover.
    before.Plies = after.Plies + 1;
  }
  return before;
}

bool IsBetter(const TablebaseResult& a, const TablebaseResult& b) {
  if (a.Outcome != b.Outcome) {
    return Rank(a.Outcome) > Rank(b.Outcome);
  }
  if (a.Outcome == TablebaseOutcome::WIN) {
    // A quicker win is better, while below a slower loss is.
    return a.Plies < b.Plies;
  }
  if (a.Outcome == TablebaseOutcome::LOSS) {
    return a.Plies > b.Plies;
  }
  // Draws tie whatever their plies, and the stable sort then keeps their given order.
  return false;
}

void SortBestFirst(std::vector<TablebaseMove>& moves) {
  std::stable_sort(moves.begin(), moves.end(), [](const TablebaseMove& a, const TablebaseMove& b) {
    return IsBetter(a.Result, b.Result);
  });
}

std::string ResultText(const TablebaseResult& result) {
  if (result.Outcome == TablebaseOutcome::DRAW) {
    return "Draw";
  }
  const bool win = result.Outcome == TablebaseOutcome::WIN;
  std::string text = win ? "Win" : "Loss";
  if (result.Distance == DistanceKind::MATE) {
    // Plies round up to full moves: 5 plies give mate in 3, 4 plies mated in 2.
    text += (win ? ", mate in " : ", mated in ") + std::to_string(MovesOf(result.Plies));
  } else if (result.Distance == DistanceKind::ZEROING) {
    text += ", " + std::to_string(result.Plies) + " plies to zeroing";
  }
  return text;
}

}  // namespace tarnel::model
