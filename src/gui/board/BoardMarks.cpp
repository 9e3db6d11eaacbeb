/*
 * Works out what the board shows around the pieces by comparing the game's current node with the
 * one seen at the last look. Follow must run before the other methods are asked, since it renews
 * the last move and the checked king and drops the kept targets. The free functions choose the
 * colours of marks and arrows.
 */
#include "gui/board/BoardMarks.hpp"

namespace tarnel::gui {

namespace {

wxColour MarkTint(model::MARK_COLOR color, unsigned char alpha) {
  const model::MarkColorLook& look = model::LookOf(color);
  return wxColour(look.Red, look.Green, look.Blue, alpha);
}

MoveSquares SquaresOf(const model::ChessMove& move) { return MoveSquares{move.From, move.To}; }

boost::optional<model::Coord> KingInCheckOf(model::Game& game) {
  if (!game.IsCheck()) {
    return boost::none;
  }
  const auto kings = game.SquaresOf(game.GetState().ActiveColor == model::WHITE ? 'K' : 'k');
  return kings.empty() ? boost::none : boost::make_optional(kings.front());
}

}  // namespace

boost::optional<MoveSquares> BoardMarks::Follow(model::Game& game,
                                                const boost::optional<MoveSquares>& byHand) {
  const model::GameState& node = game.Current();
  const std::string fen = game.GetFen();
  // The address alone is not enough: a new node may stand where a freed one stood, so the
  // position's text is compared too.
  if (&node == Node && fen == Fen) {
    return boost::none;
  }
  boost::optional<MoveSquares> travel;
  if (&node != Node) {
    // One move forward, or the answer to a move by hand not yet looked at.
    const model::GameState* parent = node.ParentState;
    // Two moves may pass between looks: after the user's e2-e4 and the reply e7-e5, the node seen
    // last is the grandparent, and e7-e5 is what slides.
    const bool answer = byHand && parent != nullptr && parent->ParentState == Node &&
                        parent->Move && SquaresOf(*parent->Move) == *byHand;
    if ((parent == Node || answer) && node.Move) {
      travel = SquaresOf(*node.Move);
    } else if (&node == Parent && Move) {
      travel = MoveSquares{Move->To, Move->From};  // one move back
    }
  }
  // The user's own hand has already carried this piece to its square.
  if (travel && travel == byHand) {
    travel = boost::none;
  }
  Node = &node;
  Parent = node.ParentState;
  Move = node.Move;
  Fen = fen;
  KingInCheck = KingInCheckOf(game);
  TargetsSquare = boost::none;
  return travel;
}

boost::optional<MoveSquares> BoardMarks::LastMove() const {
  return Move ? boost::make_optional(SquaresOf(*Move)) : boost::none;
}

const LegalTargets& BoardMarks::TargetsFrom(model::Game& game, model::Coord square) {
  // Worked out once per square, so the repaints of a drag reuse the list until Follow sees another
  // position.
  if (TargetsSquare != square) {
    Targets = LegalTargets();
    for (const model::Coord& to : game.LegalDestinations(square)) {
      (game.IsEmpty(to) ? Targets.Empty : Targets.Captures).push_back(to);
    }
    TargetsSquare = square;
  }
  return Targets;
}

model::MARK_COLOR MarkColorFor(bool shift, bool alt, bool ctrl) {
  const bool other = alt || ctrl;
  if (shift) {
    return other ? model::YELLOW : model::RED;
  }
  return other ? model::BLUE : model::GREEN;
}

wxColour SquareMarkTint(model::MARK_COLOR color) { return MarkTint(color, 150); }

wxColour ArrowMarkTint(model::MARK_COLOR color) { return MarkTint(color, 170); }

wxColour EngineArrowTint() { return wxColour(230, 120, 20, 170); }

}  // namespace tarnel::gui
