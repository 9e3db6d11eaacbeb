/*
 * Joins an Analyst to the views that show its findings. Start, Stop, Follow and Read each pass the
 * event to the analyst, then let Watch follow its new state, and redraw the views when there is
 * something to show. In the other direction, clicks in the pane come back through ChooseLine,
 * which enters moves into the game. The analysis shown may lag behind the board, so its position
 * is compared with the session's before its moves are used.
 */
#include "gui/analysis/LiveAnalysis.hpp"

#include "base/Translation.hpp"
#include "gui/board/BoardPanel.hpp"

namespace tarnel::gui {

// The analyst gets a function rather than a game, so it asks the session anew for its current one.
// Board, session and pane are held by reference and must outlive this object.
LiveAnalysis::LiveAnalysis(BoardPanel& board, play::GameSession& session, AnalysisPane& pane,
                           EvaluationBar* bar, const engine::EngineLimits& limits)
    : Board(board),
      Session(session),
      Pane(pane),
      Bar(bar),
      Analysis([&session]() -> const model::Game& { return session.G(); }, limits) {
  Pane.OnLineCount([this](int count) { Analysis.SetLineCount(count); });
  Pane.OnLineChosen([this](std::size_t line, std::size_t moves) { ChooseLine(line, moves); });
  Pane.OnAddLine([this](std::size_t line) { ChooseLine(line, 0); });
}

LiveAnalysis::~LiveAnalysis() = default;

void LiveAnalysis::Start(const engine::EngineSetup& setup) {
  // The pane's line count is handed over before the start, so the first search already uses it.
  Analysis.SetLineCount(Pane.GetLineCount());
  const bool started = Analysis.Start(setup);
  Watch.Follow();
  if (!started) {
    TellFailure();
    return;
  }
  Redraw();
  TellRunning();
}

void LiveAnalysis::Stop() {
  Analysis.Stop();
  Watch.Follow();
  Redraw();
  TellRunning();
}

void LiveAnalysis::Follow() {
  const bool due = Analysis.Follow();
  Watch.Follow();
  if (due) {
    Redraw();
  }
}

void LiveAnalysis::Read() {
  const bool due = Analysis.Poll();
  Watch.Follow();
  if (!due) {
    return;
  }
  // The poll was due and the engine no longer runs, so it was lost: the user and the follower are
  // told, and the redraw below shows the pane without an engine name.
  if (!Analysis.IsRunning()) {
    TellFailure();
    TellRunning();
  }
  Redraw();
}

void LiveAnalysis::Redraw() {
  const ShownAnalysis& shown = Analysis.Take();
  // Stays empty when nothing runs; a running engine that has not yet given its name gets a
  // placeholder.
  std::string name;
  if (Analysis.IsRunning()) {
    name = Analysis.GetEngineName().empty() ? Translated("Starting the engine\u2026")
                                            : Analysis.GetEngineName();
  }
  Pane.ShowAnalysis(name, shown);
  if (Bar == nullptr) {
    return;
  }
  // Null when there is no line or the first has no evaluation; the bar is then emptied and the
  // arrow taken off the board.
  const AnalysisLine* first =
      shown.Lines.empty() || !shown.Lines[0].Evaluation ? nullptr : &shown.Lines[0];
  Bar->ShowEvaluation(first ? first->Evaluation : std::nullopt,
                      Board.ToolBox().GetOrientation() == NORTH);
  if (first) {
    Board.ShowEngineArrow(MoveSquares{first->Moves[0].From, first->Moves[0].To});
  } else {
    Board.ShowEngineArrow(boost::none);
  }
}

std::optional<model::ChessMove> LiveAnalysis::BestMove() const {
  const ShownAnalysis& shown = Analysis.Current();
  // After a move on the board the lines may still be those of the former position, where their
  // moves need not be legal here.
  if (shown.Fen != Session.G().GetFen() || shown.Lines.empty() || shown.Lines[0].Moves.empty()) {
    return std::nullopt;
  }
  return shown.Lines[0].Moves[0];
}

// The moves of the line up to the one chosen, or all of them (`moves` 0) staying here.
void LiveAnalysis::ChooseLine(std::size_t line, std::size_t moves) {
  const ShownAnalysis& shown = Analysis.Current();
  // A click can come from lines drawn earlier, so both the index and the position are checked
  // before anything is entered.
  if (line >= shown.Lines.size() || shown.Fen != Session.G().GetFen()) {
    return;
  }
  std::vector<model::ChessMove> entered = shown.Lines[line].Moves;
  // Of a line of five moves, 2 keeps the first two; 0, 5 or more keeps them all.
  if (moves > 0 && moves < entered.size()) {
    entered.resize(moves);
  }
  Board.Edit([&](play::GameSession& controller) { return controller.AddLine(entered, moves); });
}

void LiveAnalysis::TellRunning() {
  if (RunningChanged) {
    RunningChanged();
  }
}

void LiveAnalysis::TellFailure() {
  if (!Analysis.GetFailure().empty()) {
    Board.ShowNotice(Analysis.GetFailure());
  }
}

}  // namespace tarnel::gui
