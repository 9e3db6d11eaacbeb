#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"
#include "model/analysis/Evaluation.hpp"
#include "model/analysis/ReviewSummary.hpp"
#include "play/review/ReviewOptions.hpp"

namespace tarnel::play {

// The start of the comment a review leaves on the game's first position; a review done
// again replaces it.
inline constexpr const char* kReviewCommentStart = "Review by ";

// Marks the main line of game with what a review of `analysed` (the main line's moves as
// they were analysed) found, by ply from the first position: each position's evaluation in
// an "[%eval ...]" comment after its move, the glyph of a judged move whose side lost
// enough winning chances ("?!", "?", "??"), and for such a move the start of the engine's
// better line as a variation. The game's own evaluations and move glyphs stay unless the
// options replace them. Where the main line has changed since, it is marked only as far as
// it still follows `analysed`. Answers each side's figures over the judged moves, which a
// comment on the first position tells too when the options ask for it; the game's cursor
// is left on its first position.
model::ReviewSummary AnnotateReview(
    model::Game& game, const std::vector<model::ChessMove>& analysed,
    const std::vector<std::optional<model::SearchedPosition>>& positions,
    const ReviewOptions& options, const std::string& engineName);

// "Review by Stockfish 16: White: accuracy 87%, ...; Black: accuracy 64%, ..."
std::string ReviewCommentText(const std::string& engineName, const model::ReviewSummary& summary);

}  // namespace tarnel::play
