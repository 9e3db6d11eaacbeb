#include "model/input/MoveSound.hpp"

#include "base/Contract.hpp"

namespace tarnel::model {

// A capture takes the piece on the square reached, or en passant the pawn beside it: a pawn
// that changes its file takes.
SOUND MoveSound(const GameState& node) {
  TN_ASSERT(node.Move.has_value() && node.ParentState != nullptr);
  const Position& after = node.Reached;
  if (after.InCheck(after.SideToMove())) {
    return SOUND::CHECK;
  }
  const Position& before = node.ParentState->Reached;
  const int from = SquareOf(node.Move->From);
  const int to = SquareOf(node.Move->To);
  const bool ownPiece = before.KindAt(to) != NO_KIND &&
                        ((before.PiecesOf(before.SideToMove()) & Bit(to)) != 0);  // castling
  const bool takes = (before.KindAt(to) != NO_KIND && !ownPiece) ||
                     (before.KindAt(from) == PAWN && FileOf(from) != FileOf(to));
  return takes ? SOUND::CAPTURE : SOUND::MOVE;
}

}  // namespace tarnel::model
