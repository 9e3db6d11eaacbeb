#include "model/notation/CommentCommands.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

namespace {

// The main line's positions from the first, as far as its moves are those analysed and
// there are positions for it.
std::vector<const model::GameState*> MainLine(const model::Game& game,
                                              const std::vector<model::ChessMove>& analysed,
                                              std::size_t positions) {
  std::vector<const model::GameState*> line{&game.Root()};
  while (line.size() < positions && line.size() <= analysed.size() &&
         !line.back()->NextStates.empty() &&
         *line.back()->NextStates.front()->Move == analysed[line.size() - 1]) {
    line.push_back(line.back()->NextStates.front());
  }
  return line;
}

}  // namespace

bool GameSession::AnnotateMainLine(
    const std::vector<model::ChessMove>& analysed,
    const std::vector<std::optional<model::SearchedPosition>>& positions) {
  return CanEditMoves() && Edit([&] {
           const model::GameState& shown = G().Current();
           const auto line = MainLine(G(), analysed, positions.size());
           for (std::size_t ply = 1; ply < line.size(); ++ply) {
             const auto& before = positions[ply - 1];
             const auto& after = positions[ply];
             G().ToNode(*line[ply]);
             if (after && !model::notation::ReadEval(line[ply]->Comments)) {
               G().AddComment(model::notation::EvalCommandText(after->Evaluation));
             }
             const model::COLOR mover =
                 G().GetState().ActiveColor == model::WHITE ? model::BLACK : model::WHITE;
             const auto nag = before && after
                                  ? model::MistakeNag(before->Evaluation, after->Evaluation, mover)
                                  : std::nullopt;
             if (!nag) {
               continue;
             }
             G().AddNag(*nag);
             if (before->BestLine.empty() || before->BestLine.front() == *line[ply]->Move) {
               continue;
             }
             G().ToNode(*line[ply - 1]);
             for (const model::ChessMove& move : before->BestLine) {
               if (!G().Play(move)) {
                 break;
               }
             }
           }
           Cursor.ToNode(G(), shown);
         });
}

}  // namespace tarnel::play
