#pragma once

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "gui/board/LegalTargets.hpp"
#include "gui/board/MoveTrail.hpp"
#include "model/Coord.hpp"

namespace tarnel::gui {

// What the board shows besides the pieces, following the game from one look to the next:
// the move that led to the position, the king of the side to move when it is in check, and
// where a piece may go. It learns the moves from the player of each (the controller) and
// tells how the position on the board was reached, for the piece to slide there.
class BoardMarks {
 public:
  // Takes in the position now on the board. played is the move played since the last look,
  // if any; byHand is the move the user has just dropped on its square, which needs no
  // slide. promotionPending tells whether a pawn waits for its promotion piece. The result
  // is the way a piece went to reach this position from the one looked at before: a move
  // played by another hand, or a step through the history.
  boost::optional<MoveSquares> Follow(const std::string& fen, bool promotionPending,
                                      const boost::optional<MoveSquares>& played,
                                      const boost::optional<MoveSquares>& byHand);

  boost::optional<MoveSquares> LastMove() const;
  boost::optional<model::Coord> CheckedKing() const;
  // Where the piece on a square of the current position may legally go; kept for the drag.
  const LegalTargets& TargetsFrom(model::Coord square);

 private:
  MoveTrail Trail;
  std::string Fen;
  bool PromotionPending = false;
  boost::optional<model::Coord> KingInCheck;
  boost::optional<model::Coord> TargetsSquare;
  LegalTargets Targets;
};

// A right click on a highlighted square removes its highlight; on any other it adds one.
void ToggleHighlight(std::vector<model::Coord>& highlights, model::Coord square);

}  // namespace tarnel::gui
