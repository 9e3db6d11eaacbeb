#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "gui/match/EngineMatchDialog.hpp"
#include "model/clock/TimeControl.hpp"
#include "play/GameSession.hpp"
#include "play/match/MatchRunner.hpp"

class wxButton;
class wxDialog;
class wxStaticText;
class wxTextCtrl;

namespace tarnel::gui {

class BoardPanel;
class EngineChoices;

// An engine match in the main window: asked for in Game > Engine match..., played game
// after game in the window's session, so that the board, the clocks and the move list (with
// each move's evaluation) show the game in progress; a small window beside it tells each
// engine's last evaluation, the results and the score so far, with a Stop that ends the
// match at once. Every game is saved to the match's PGN file as it ends. Once the match is
// over the board is the user's again, on the time control and rules it had.
class MatchView : public wxEvtHandler {
 public:
  using Tell = std::function<void(const std::string& sentence)>;

  MatchView(wxFrame& frame, BoardPanel& board, play::GameSession& session,
            const EngineChoices& engines, Tell tell);
  ~MatchView() override;
  MatchView(const MatchView&) = delete;
  MatchView& operator=(const MatchView&) = delete;

  // Appends "Engine match..." to the menu, bound to the frame.
  void AddCommands(wxMenu& menu);
  bool IsRunning() const { return Runner != nullptr; }
  // Called with true when a match starts and with false when it is over.
  void OnRunning(std::function<void(bool)> follower) { FollowRunning = std::move(follower); }

 private:
  void Ask();
  void Start(MatchRequest request);
  void OpenWindow();
  void OnStep(wxTimerEvent& event);
  void ShowStanding();
  std::string EngineLine(model::COLOR side) const;
  void Finish(play::MatchEnd end);

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  const EngineChoices& Engines;
  Tell TellUser;
  std::function<void(bool)> FollowRunning;
  int MenuId;

  // The match, while one is played, and the report it writes.
  std::unique_ptr<play::MatchOptions> Options;
  std::ostringstream Report;
  std::size_t ReportShown = 0;  // how much of the report the window shows
  volatile std::sig_atomic_t NeverStopped = 0;
  std::unique_ptr<play::MatchRunner> Runner;
  wxTimer Steps;
  // The session's game and the generation of its moves that the board shows.
  int ShownGame = -1;
  int ShownHistory = -1;
  // What the session was before the match.
  model::TimeControl KeptControl;
  const Tablebases* KeptAdjudicator = nullptr;
  play::GameSession::LOSS_RULE KeptLosses = play::GameSession::LOSS_RULE::PLAY_ON;

  wxWeakRef<wxDialog> Window;
  wxStaticText* Heading = nullptr;
  wxStaticText* WhiteLine = nullptr;
  wxStaticText* BlackLine = nullptr;
  wxTextCtrl* Log = nullptr;
  wxButton* StopButton = nullptr;
};

}  // namespace tarnel::gui
