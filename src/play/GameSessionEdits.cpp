// The session's edits of the game: marks, comments, glyphs, variations and their undo.
#include <utility>

#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/MoveAnnotation.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

namespace {

// Enough to go back over a whole session of annotating.
constexpr std::size_t kKeptEdits = 200;

}  // namespace

bool GameSession::Edit(const std::function<void()>& change) {
  if (IsThinking() || G().GetNextPromotingPawn()) {
    return false;
  }
  if (!CanUndoEdit()) {
    Edits.clear();  // moves played since make the older states unreachable
  }
  if (Edits.size() == kKeptEdits) {
    Edits.erase(Edits.begin());
  }
  Edits.push_back({model::notation::GameSnapshot(*Played), 0});
  change();
  ++HistoryGeneration;
  Edits.back().After = HistoryGeneration;
  return true;
}

// Marks may be drawn while the engine thinks or a promotion waits, when the game cannot be
// kept for an undo: they are kept in the game all the same, and the older edits can no
// longer be undone, as after a move.
void GameSession::ChangeMarks(const std::function<void(model::PositionMarks&)>& change) {
  const auto apply = [this, &change] {
    model::PositionMarks marks = Marks();
    change(marks);
    G().SetMarks(std::move(marks));
  };
  if (!Edit(apply)) {
    apply();
    ++HistoryGeneration;
  }
}

void GameSession::ToggleMark(const model::SquareMark& mark) {
  ChangeMarks([&mark](model::PositionMarks& marks) { marks.Toggle(mark); });
}

void GameSession::ToggleMark(const model::ArrowMark& mark) {
  ChangeMarks([&mark](model::PositionMarks& marks) { marks.Toggle(mark); });
}

bool GameSession::ClearMarks() {
  if (Marks().Empty()) {
    return false;
  }
  ChangeMarks([](model::PositionMarks& marks) { marks = model::PositionMarks(); });
  return true;
}

bool GameSession::SetComment(const std::string& text) {
  return Edit([this, &text] {
    G().SetComments(model::notation::WithCommentWords(G().Current().Comments, text));
  });
}

bool GameSession::Annotate(const model::notation::MoveAnnotation& annotation) {
  using model::notation::WithCommentWords;
  const model::GameState& node = G().Current();
  return node.Move && Edit([this, &node, &annotation] {
           model::Game& game = G();
           if (model::notation::HasOwnCommentBefore(node)) {
             game.SetCommentsBefore(WithCommentWords(node.CommentsBefore, annotation.Before));
           } else {
             game.ToNode(*node.ParentState);
             game.SetComments(WithCommentWords(game.Current().Comments, annotation.Before));
             game.ToNode(node);
           }
           game.SetComments(WithCommentWords(node.Comments, annotation.After));
           game.SetNags(annotation.Nags);
         });
}

bool GameSession::ToggleNag(int nag) {
  return G().Current().Move && Edit([this, nag] { G().ToggleNag(nag); });
}

// The moves of a game on a running clock are what the clock has counted: they stay.
bool GameSession::CanEditMoves() const { return !Clock || !Clock->IsRunning(); }

bool GameSession::PromoteVariation() {
  return CanEditMoves() && model::VariationStart(G().Current()) != nullptr &&
         Edit([this] { G().PromoteLine(); });
}

bool GameSession::DeleteVariation() {
  return CanEditMoves() && model::VariationStart(G().Current()) != nullptr && Edit([this] {
           G().DeleteVariation();
           Cursor.Forget();
         });
}

bool GameSession::DeleteFromHere() {
  return CanEditMoves() && G().Current().Move && Edit([this] { Cursor.TakeBack(G()); });
}

bool GameSession::AddLine(const std::vector<model::ChessMove>& moves, std::size_t shown) {
  if (moves.empty() || !CanEditMoves()) {
    return false;
  }
  return Edit([&] {
    const model::GameState* target = &G().Current();
    for (std::size_t n = 0; n < moves.size(); ++n) {
      if (!Cursor.Follow(G(), moves[n])) {
        if (!G().Play(moves[n])) {
          break;
        }
        Cursor.Played(G());
      }
      if (n + 1 == shown) {
        target = &G().Current();
      }
    }
    Cursor.ToNode(G(), *target);
  });
}

bool GameSession::CanUndoEdit() const {
  return !Edits.empty() && Edits.back().After == HistoryGeneration;
}

bool GameSession::UndoEdit() {
  if (!CanUndoEdit() || IsThinking()) {
    return false;
  }
  // Not Replace: the game's clock and ending are the same game's.
  Played = Edits.back().Before.Restore();
  Cursor.Forget();
  ++HistoryGeneration;
  Edits.pop_back();
  if (!Edits.empty()) {
    Edits.back().After = HistoryGeneration;  // the game stands as right after that edit
  }
  return true;
}

std::string GameSession::LinePgn() const {
  return model::notation::PgnText(*model::notation::LineGame(*Played, *Cursor.LineEnd(G())));
}

}  // namespace tarnel::play
