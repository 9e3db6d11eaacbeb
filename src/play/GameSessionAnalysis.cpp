/*
 * Writes a finished analysis into the game as a single edit, so one undo takes back the whole
 * review.
 */
#include "play/GameSession.hpp"
#include "play/review/ReviewAnnotation.hpp"

namespace tarnel::play {

std::optional<model::ReviewSummary> GameSession::AnnotateMainLine(
    const std::vector<model::ChessMove>& analysed,
    const std::vector<std::optional<model::SearchedPosition>>& positions,
    const ReviewOptions& options, const std::string& engineName) {
  std::optional<model::ReviewSummary> summary;
  const bool edited = CanEditMoves() && Edit([&] {
                        const model::GameState& shown = G().Current();
                        summary = AnnotateReview(G(), analysed, positions, options, engineName);
                        Cursor.ToNode(G(), shown);
                      });
  // Also empty when Edit refuses the change, as while an engine thinks or a promotion waits.
  return edited ? summary : std::nullopt;
}

}  // namespace tarnel::play
