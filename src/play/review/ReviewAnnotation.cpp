/*
 * Carries the findings of a review into a game through the game's cursor: AnnotateReview sets the
 * cursor on each main-line position in turn, and the helpers for evaluations and glyphs write to
 * whatever position is current. A better line comes last for its move, because playing it takes
 * the cursor off the main line until the next turn of the loop sets it again. The judged moves are
 * gathered on the way and condensed into the figures, which are returned and may also go into a
 * comment on the first position.
 */
#include "play/review/ReviewAnnotation.hpp"

#include <algorithm>

#include "model/notation/CommentCommands.hpp"
#include "model/notation/Nag.hpp"

namespace tarnel::play {

namespace {

// The main line's positions from the first, as far as its moves are those analysed and
// there are positions for it.
std::vector<const model::GameState*> MainLine(const model::Game& game,
                                              const std::vector<model::ChessMove>& analysed,
                                              std::size_t positions) {
  // Element n is the position after n moves, so the root is there even when nothing was analysed.
  // With e4 e5 analysed and a game that now goes e4 c5, the result is the root and the position
  // after e4.
  std::vector<const model::GameState*> line{&game.Root()};
  // The size tests stand first because they keep the index into analysed and the call of front()
  // within bounds.
  while (line.size() < positions && line.size() <= analysed.size() &&
         !line.back()->NextStates.empty() &&
         *line.back()->NextStates.front()->Move == analysed[line.size() - 1]) {
    line.push_back(line.back()->NextStates.front());
  }
  return line;
}

// The glyphs of a move's quality: "!", "?", "!!", "??", "!?", "?!" and the rest of the group.
bool IsMoveGlyph(int nag) { return nag >= 1 && nag <= 9; }

std::optional<int> MoveGlyph(const model::GameState& node) {
  // The first glyph found counts as the move's own; marks outside the group are passed over.
  const auto found = std::find_if(node.Nags.begin(), node.Nags.end(), IsMoveGlyph);
  return found == node.Nags.end() ? std::nullopt : std::optional<int>(*found);
}

// The comments without the commands that match; a comment left empty goes.
std::vector<std::string> WithoutCommands(const std::vector<std::string>& comments,
                                         const std::string& name) {
  std::vector<std::string> kept;
  for (const std::string& comment : comments) {
    // The callback answers what stands in a command's place: nothing for the given name, its own
    // text for others, so that they outlive the removal.
    const std::string text = model::notation::ReplaceCommands(
        comment, [&](const model::notation::CommentCommand& command) {
          return command.Name == name ? std::string() : model::notation::CommandText(command);
        });
    if (!text.empty()) {
      kept.push_back(text);
    }
  }
  return kept;
}

void WriteEvaluation(model::Game& game, const model::PositionEvaluation& evaluation, bool replace) {
  const model::GameState& node = game.Current();
  // A position without a readable evaluation gets one whatever replace says. Otherwise the old
  // command is taken out before the new one is added, or the position would carry two.
  if (!model::notation::ReadEval(node.Comments)) {
    game.AddComment(model::notation::EvalCommandText(evaluation));
  } else if (replace) {
    game.SetComments(WithoutCommands(node.Comments, "eval"));
    game.AddComment(model::notation::EvalCommandText(evaluation));
  }
}

// The review's glyph, or none, on the current move: a glyph of the game's own stays unless
// the review replaces it.
void WriteGlyph(model::Game& game, std::optional<int> nag, bool replace) {
  const std::optional<int> own = MoveGlyph(game.Current());
  // Equality covers "none" on both sides too, so below this test at least one of the two holds a
  // value, and *own is read only when nag is empty. It also keeps ToggleNag from taking off a
  // glyph that is already right.
  if (own == nag || (own && !replace)) {
    return;
  }
  game.ToggleNag(nag ? *nag : *own);  // in place of the other glyph of its group, or none
}

// The start of the better line, as a variation from the position before the move.
void WriteBetterLine(model::Game& game, const model::GameState& before,
                     const std::vector<model::ChessMove>& line, int plies) {
  game.ToNode(before);
  // A refused move ends the variation but leaves the moves before it. The caller passes plies
  // above 0; a negative number would become a huge one in the cast.
  for (std::size_t ply = 0; ply < line.size() && ply < static_cast<std::size_t>(plies); ++ply) {
    if (!game.Play(line[ply])) {
      break;
    }
  }
}

void WriteSummary(model::Game& game, const std::string& text) {
  game.ToStart();
  std::vector<std::string> comments;
  // Any comment with the review's opening words is dropped, whichever engine it names; the others
  // keep their order ahead of the new one.
  for (const std::string& comment : game.Root().Comments) {
    if (comment.rfind(kReviewCommentStart, 0) != 0) {
      comments.push_back(comment);
    }
  }
  comments.push_back(text);
  game.SetComments(std::move(comments));
}

}  // namespace

model::ReviewSummary AnnotateReview(
    model::Game& game, const std::vector<model::ChessMove>& analysed,
    const std::vector<std::optional<model::SearchedPosition>>& positions,
    const ReviewOptions& options, const std::string& engineName) {
  const auto line = MainLine(game, analysed, positions.size());
  std::vector<model::ReviewedMove> judged;
  for (std::size_t ply = 1; ply < line.size(); ++ply) {
    // positions[n] belongs to the position after n moves, so the move of this ply lies between
    // these two entries.
    const auto& before = positions[ply - 1];
    const auto& after = positions[ply];
    game.ToNode(*line[ply]);
    if (after) {
      WriteEvaluation(game, after->Evaluation, options.ReplaceAnnotations);
    }
    // Taken from the position before the move: after it the other side is to move, and after a
    // move of Black the number is one higher.
    const model::PositionState played = line[ply - 1]->Reached.State();
    const model::COLOR mover = played.ActiveColor;
    // The evaluation is written by now, so moves that are not judged still show theirs; judging
    // needs both neighbours searched.
    if (!options.Judges(mover, played.FullMove) || !before || !after) {
      continue;
    }
    judged.push_back({mover, before->Evaluation, after->Evaluation});
    const auto nag =
        model::MistakeNag(before->Evaluation, after->Evaluation, mover, options.Thresholds);
    WriteGlyph(game, nag, options.ReplaceAnnotations);
    if (nag && options.BetterLinePlies > 0 && !before->BestLine.empty() &&
        before->BestLine.front() != *line[ply]->Move) {
      WriteBetterLine(game, *line[ply - 1], before->BestLine, options.BetterLinePlies);
    }
  }
  const model::ReviewSummary summary = model::SummariseReview(judged, options.Thresholds);
  // With no judged move, a summary comment from an earlier review stays as it was.
  if (options.AddSummary && !judged.empty()) {
    WriteSummary(game, ReviewCommentText(engineName, summary));
  }
  game.ToStart();
  return summary;
}

std::string ReviewCommentText(const std::string& engineName, const model::ReviewSummary& summary) {
  std::string text = kReviewCommentStart + engineName + ":";
  for (model::COLOR side : {model::WHITE, model::BLACK}) {
    if (summary.Of(side).Moves > 0) {
      // A colon at the end means that no side has been added yet, so a review of Black alone gets
      // no stray semicolon.
      text += (text.back() == ':' ? " " : "; ") + model::SideSummaryText(side, summary.Of(side));
    }
  }
  return text;
}

}  // namespace tarnel::play
