#pragma once

#include <wx/colour.h>

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Coord.hpp"
#include "model/Game.hpp"
#include "model/Marks.hpp"

namespace tarnel::gui {

// The squares a move left and reached.
struct MoveSquares {
  model::Coord From;
  model::Coord To;

  bool operator==(const MoveSquares& other) const { return From == other.From && To == other.To; }
  bool operator!=(const MoveSquares& other) const { return !(*this == other); }
};

// Where the piece on a square may legally go: the empty squares (en passant and castling
// included) and the squares of the pieces it may take.
struct LegalTargets {
  std::vector<model::Coord> Empty;
  std::vector<model::Coord> Captures;
};

// What the board shows besides the pieces, following the game's history from one look to
// the next: the move that led to the position (its node's move), the king of the side to
// move when it is in check, and where a piece may go. It tells how the position on the board
// was reached, for the piece to slide there.
class BoardMarks {
 public:
  // Takes in the position now on the board. byHand is the move the user has just dropped on
  // its square, which needs no slide. The result is the way a piece went to reach this
  // position from the one looked at before: a move forward or back through the history that
  // was not made by hand.
  boost::optional<MoveSquares> Follow(model::Game& game,
                                      const boost::optional<MoveSquares>& byHand);
  boost::optional<MoveSquares> LastMove() const;
  boost::optional<model::Coord> CheckedKing() const { return KingInCheck; }
  // Where the piece on a square of the current position may legally go; kept for the drag.
  const LegalTargets& TargetsFrom(model::Game& game, model::Coord square);

 private:
  // The node looked at last, known by its address only: it may be gone since.
  const model::GameState* Node = nullptr;
  const model::GameState* Parent = nullptr;
  boost::optional<model::ChessMove> Move;
  std::string Fen;
  boost::optional<model::Coord> KingInCheck;
  boost::optional<model::Coord> TargetsSquare;
  LegalTargets Targets;
};

// The colour of a mark drawn with the right button, as on the chess servers: green, red
// with Shift, blue with Alt (or Ctrl, since window managers often keep Alt with a drag for
// themselves), yellow with Shift and Alt.
model::MARK_COLOR MarkColorFor(bool shift, bool alt, bool ctrl);

// The translucent tints marks are drawn in. None is of the check's red: the red mark is a
// darker, browner one.
wxColour SquareMarkTint(model::MARK_COLOR color);
wxColour ArrowMarkTint(model::MARK_COLOR color);
// The engine's best move: an orange apart from the marks' colours.
wxColour EngineArrowTint();

}  // namespace tarnel::gui
