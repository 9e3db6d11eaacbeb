/*
 * Runs an engine match inside the main window, driven by a timer rather than a loop, so the window
 * stays usable between steps. Ask gets a request, and Start notes the session's settings, builds
 * the runner on that session, opens the standing window and starts the timer. Each tick lets the
 * runner take a step and refreshes the board and the standing when the session has changed. A
 * match that ends by itself, by Stop or by closing the window goes through Finish, which puts the
 * settings back. Runner doubles as the running flag: it is set exactly while a match is on.
 */
#include "gui/match/MatchView.hpp"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/log.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/engines/EngineChoices.hpp"
#include "model/analysis/Evaluation.hpp"
#include "model/notation/CommentCommands.hpp"

namespace tarnel::gui {

namespace {

// How often the match is looked at: the engines' answers, the start of the next game.
constexpr int kStepMilliseconds = 20;

}  // namespace

// The view is the timer's owner, so ticks arrive at this handler and are bound here, not on the
// frame.
MatchView::MatchView(wxFrame& frame, BoardPanel& board, play::GameSession& session,
                     const EngineChoices& engines, Tell tell)
    : Frame(frame),
      Board(board),
      Session(session),
      Engines(engines),
      TellUser(std::move(tell)),
      MenuId(wxWindow::NewControlId()),
      Steps(this) {
  Bind(wxEVT_TIMER, &MatchView::OnStep, this);
}

// A match still played when the window closes is dropped with its engines.
MatchView::~MatchView() {
  // The timer stops first so that no tick finds a half-destroyed view. The runner goes while
  // Options, Report and the session it was given still exist.
  Steps.Stop();
  Runner.reset();
  if (Window) {
    Window->Destroy();
  }
}

void MatchView::AddCommands(wxMenu& menu) {
  menu.Append(MenuId, _("Engine &match..."),
              _("Two engines play a match of games on the board, saved to a PGN file"));
  // The handler keeps this view's address, so the view must live as long as the menu item can be
  // chosen.
  Frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Ask(); }, MenuId);
}

void MatchView::Ask() {
  if (IsRunning()) {
    // The window is there during a match, because closing it finishes the match first.
    Window->Raise();
    return;
  }
  if (auto request = AskEngineMatch(&Frame, Engines, TellUser)) {
    Start(std::move(*request));
  }
}

void MatchView::Start(MatchRequest request) {
  // Noted before the runner gets the session, as Finish hands exactly these three values back.
  KeptControl = Session.GetTimeControl();
  KeptAdjudicator = Session.GetAdjudicator();
  KeptLosses = Session.GetLossRule();
  Options = std::make_unique<play::MatchOptions>(std::move(request.options));
  // These two are reset together: ShowStanding cuts the report at ReportShown, and a position left
  // from a longer, earlier report would make substr throw.
  Report.str("");
  ReportShown = 0;
  Runner = std::make_unique<play::MatchRunner>(*Options, std::move(request.openings), Report,
                                               NeverStopped, &Session);
  Runner->Begin();
  BOOST_LOG_TRIVIAL(info) << "Engine match: " << Options->engines[0].name << " against "
                          << Options->engines[1].name << ", " << Runner->ScheduledGames()
                          << " games, saved to " << Options->pgnOut;
  OpenWindow();
  Steps.Start(kStepMilliseconds);
  if (FollowRunning) {
    FollowRunning(true);
  }
}

void MatchView::OpenWindow() {
  // The window of a finished match stays open until closed, so one may still be here when the next
  // match starts.
  if (Window) {
    Window->Destroy();
  }
  auto* window = new wxDialog(&Frame, wxID_ANY, _("Match standing"), wxDefaultPosition,
                              wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  Heading = new wxStaticText(window, wxID_ANY, "");
  WhiteLine = new wxStaticText(window, wxID_ANY, "");
  BlackLine = new wxStaticText(window, wxID_ANY, "");
  Log = new wxTextCtrl(window, wxID_ANY, "", wxDefaultPosition, wxSize(520, 220),
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  StopButton = new wxButton(window, wxID_CANCEL, _("Stop"));  // Escape stops too
  StopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The button has two lives: during a match it stops it and leaves the window up with the
    // result, afterwards, labelled "Close", it removes the window.
    if (IsRunning()) {
      Finish(Runner->Stop());
    } else if (Window) {
      Window->Destroy();
    }
  });
  // Closing the window stops the match, as Stop does.
  window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (IsRunning()) {
      Finish(Runner->Stop());
    }
    if (Window) {
      Window->Destroy();
    }
  });
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* line : std::initializer_list<wxWindow*>{Heading, WhiteLine, BlackLine}) {
    column->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  }
  column->Add(Log, 1, wxEXPAND | wxALL, 12);
  column->Add(StopButton, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  window->SetSizerAndFit(column);
  // Set before ShowStanding, which does nothing without a window. Window is a weak reference and
  // turns null once the dialog is deleted, hence the tests on it elsewhere.
  Window = window;
  ShowStanding();
  // Beside the main window, so that the board stays in view.
  window->SetPosition(Frame.GetScreenRect().GetTopRight());
  window->Show();
}

void MatchView::OnStep(wxTimerEvent&) {
  if (!Runner) {
    return;
  }
  const std::optional<play::MatchEnd> end = Runner->Step(false);
  // Ticks come about fifty times a second, so the board is redrawn only when the game number or
  // the move history differs from what was last shown.
  if (Session.GetGameNumber() != ShownGame || Session.GetHistoryGeneration() != ShownHistory) {
    ShownGame = Session.GetGameNumber();
    ShownHistory = Session.GetHistoryGeneration();
    Board.ShowSessionChange();
    ShowStanding();
  }
  if (end) {
    Finish(*end);
  }
}

// The engine's evaluation after its last move, from White's side, as its move's comment
// holds it.
std::string MatchView::EngineLine(model::COLOR side) const {
  const model::GameState* node = &Session.G().Current();
  // The side that is not to move made the last move. After 1. e4 Black is to move, so White's line
  // reads the current node and Black's the one before it. At the start of a game that step back
  // gives null, and the line holds just the name.
  if (model::Opposite(Session.G().GetState().ActiveColor) != side) {
    node = node->ParentState;
  }
  const std::string name = Session.GetRecord().TagValue(side == model::WHITE ? "White" : "Black");
  std::string line = model::ColorName(side) + ": " + name;
  if (node != nullptr && node->ParentState != nullptr) {
    if (const auto eval = model::notation::ReadEval(node->Comments)) {
      line += "   " + model::EvaluationText(*eval);
    }
  }
  return line;
}

// Each game's result and the score so far, as the match reports them.
void MatchView::ShowStanding() {
  if (!Window) {
    return;
  }
  if (Runner) {
    Heading->SetLabel(wxString::Format(_("Game %d of %d"), Runner->FinishedGames() + 1,
                                       static_cast<int>(Runner->ScheduledGames())));
    WhiteLine->SetLabel(wxString::FromUTF8(EngineLine(model::WHITE)));
    BlackLine->SetLabel(wxString::FromUTF8(EngineLine(model::BLACK)));
  }
  const std::string text = Report.str();
  // Only the new tail is appended and logged: with 120 bytes shown and 180 in the report, the last
  // 60 are taken.
  if (text.size() != ReportShown) {
    Log->AppendText(wxString::FromUTF8(text.substr(ReportShown)));
    std::istringstream lines(text.substr(ReportShown));
    for (std::string line; std::getline(lines, line);) {
      BOOST_LOG_TRIVIAL(info) << "Engine match: " << line;
    }
    ReportShown = text.size();
  }
}

// The board is the user's again: both sides are the user's, on the control and rules kept.
void MatchView::Finish(play::MatchEnd end) {
  Steps.Stop();
  // Shown while the runner still exists, so the last lines of the report reach the window and the
  // log.
  ShowStanding();
  // Copied, because the runner is destroyed on the next line; the runner goes before the options
  // it was built from.
  const std::string failure = Runner->Failure();
  Runner.reset();
  Options.reset();
  Session.SetLossRule(KeptLosses);
  Session.SetTimeControl(KeptControl);
  Session.AdjudicateBy(KeptAdjudicator);
  Board.ShowSessionChange();
  // By now IsRunning gives false and the session has its settings back, so the follower sees the
  // state after the match.
  if (FollowRunning) {
    FollowRunning(false);
  }
  const char* how = end == play::MatchEnd::STOPPED  ? "stopped"
                    : end == play::MatchEnd::FAILED ? "failed"
                                                    : "over";
  BOOST_LOG_TRIVIAL(info) << "Engine match " << how << (failure.empty() ? "" : ": " + failure);
  if (Window) {
    Heading->SetLabel(end == play::MatchEnd::STOPPED ? _("The match was stopped.")
                                                     : _("The match is over."));
    StopButton->SetLabel(_("Close"));
  }
  // Told last, when the session, board and window are already settled, whatever the callback does.
  if (!failure.empty()) {
    TellUser(failure);
  }
}

}  // namespace tarnel::gui
