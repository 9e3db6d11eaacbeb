#include "gui/board/BoardMarks.hpp"

#include <algorithm>

#include "model/Algorithm.hpp"
#include "model/Board.hpp"
#include "model/Fen.hpp"

namespace tarnel::gui {

namespace {

boost::optional<model::Coord> KingInCheckOf(const std::string& fen) {
  const model::Fen position(fen);
  model::Board<model::PPiece> board;
  position.BuildBoard(&board);
  model::FenState state = position.GetState();
  const model::Algorithm rules(&board, &state);
  if (!rules.IsCheck(state.ActiveColor)) {
    return boost::none;
  }
  return rules.GetKingPos(state.ActiveColor);
}

}  // namespace

boost::optional<MoveSquares> BoardMarks::Follow(const std::string& fen, bool promotionPending,
                                                const boost::optional<MoveSquares>& played,
                                                const boost::optional<MoveSquares>& byHand) {
  if (fen == Fen && !played) {
    return boost::none;
  }
  boost::optional<MoveSquares> travel;
  if (played) {
    Trail.Record(fen, Fen, *played);
    if (played != byHand) {
      travel = played;
    }
  } else {
    travel = Trail.StepBetween(Fen, fen);
    // Choosing the promotion piece completes the move that reached the last rank.
    if (!travel && PromotionPending && !promotionPending && Trail.Into(Fen)) {
      Trail.Record(fen, *Trail.Before(Fen), *Trail.Into(Fen));
    }
  }
  Fen = fen;
  PromotionPending = promotionPending;
  KingInCheck = KingInCheckOf(fen);
  TargetsSquare = boost::none;
  return travel;
}

boost::optional<MoveSquares> BoardMarks::LastMove() const { return Trail.Into(Fen); }

boost::optional<model::Coord> BoardMarks::CheckedKing() const { return KingInCheck; }

const LegalTargets& BoardMarks::TargetsFrom(model::Coord square) {
  if (TargetsSquare != square) {
    Targets = gui::TargetsFrom(Fen, square);
    TargetsSquare = square;
  }
  return Targets;
}

void ToggleHighlight(std::vector<model::Coord>& highlights, model::Coord square) {
  const auto found = std::find(highlights.begin(), highlights.end(), square);
  if (found == highlights.end()) {
    highlights.push_back(square);
  } else {
    highlights.erase(found);
  }
}

}  // namespace tarnel::gui
