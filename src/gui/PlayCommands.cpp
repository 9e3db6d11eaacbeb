/*
 * Adds the play commands to the menus, carries them out on the board and session, and picks the
 * sound for a change in the game. Starting anew and resigning go through the transfer object
 * before the board acts, and a chosen control is stored only after the new game has started.
 * Follow compares the session with what its last call remembered, so it has to run after each
 * change shown.
 */
#include "gui/PlayCommands.hpp"

#include <utility>

#include "base/Translation.hpp"
#include "gui/StatusLine.hpp"
#include "gui/TimeControlDialog.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/FenWriter.hpp"

namespace tarnel::gui {

// Settings is declared after the members its callbacks use, so those are constructed before it and
// destroyed after it.
PlayCommands::PlayCommands(wxFrame& frame, BoardPanel& board, play::GameSession& session,
                           GameTransfer& transfer, wxMenu& gameMenu, wxMenu& viewMenu,
                           std::function<void()> shown)
    : Frame(frame),
      Board(board),
      Session(session),
      Transfer(transfer),
      ViewMenu(viewMenu),
      Shown(std::move(shown)),
      Settings([this](const auto& control) { ApplyStored(control); },
               [this](bool on) {
                 Sounds.SetEnabled(on);
                 // The item may not be in the menu when the setting arrives, and wxMenu::Check
                 // needs an existing one.
                 if (ViewMenu.FindItem(ID_ViewSound) != nullptr) {
                   ViewMenu.Check(ID_ViewSound, on);
                 }
               }) {
  // After the menu's own items, whose places stay as they were.
  gameMenu.AppendSeparator();
  gameMenu.Append(ID_NewGameWith,
                  wxString::FromUTF8(Translated("New game wit&h\u2026\tCtrl+Shift+N")),
                  _("A new game on a clock, or with the engine's time per move"));
  gameMenu.Append(ID_Resign, _("&Resign"), _("Give up the game"));
  gameMenu.Append(ID_OfferDraw, _("&Offer draw"), _("Offer the opponent a draw"));
  gameMenu.Append(ID_ClaimDraw, _("&Claim draw"),
                  _("Claim a draw by repetition or the fifty-move rule with your next move"));
  frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { NewGameWith(); }, ID_NewGameWith);
  frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Resign(); }, ID_Resign);
  frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Board.OfferDraw(); }, ID_OfferDraw);
  frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Board.ClaimDraw(); }, ID_ClaimDraw);
}

void PlayCommands::NewGameWith() {
  const auto control = AskTimeControl(&Frame, Session.GetTimeControl());
  if (!control) {
    return;
  }
  if (!Transfer.StartNew([&] { Board.NewGameWith(*control); })) {
    return;
  }
  if (const auto problem = Settings.Choose(*control)) {
    ShowInStatusBar(&Frame, *problem);
  }
}

bool PlayCommands::IsOver() { return Session.GetEnding() || play::EndOfGame(Session.G()); }

void PlayCommands::Resign() {
  // The question comes last, so that nobody is asked about a game that is over or not played here.
  if (Session.IsPlayedHere() && !IsOver() &&
      Transfer.Confirm(Translated("Resign the game? It is lost then."), Translated("Resign"))) {
    Board.Resign();
  }
}

void PlayCommands::ToggleSound(bool on) {
  Sounds.SetEnabled(on);
  if (const auto problem = Settings.ChooseSound(on)) {
    ShowInStatusBar(&Frame, *problem);
  }
}

// A move played here is heard once, as the game's end when it ends the game.
void PlayCommands::Follow() {
  const model::GameState& at = Session.G().Current();
  const bool over = IsOver();
  // Going back from ply 4 to 3 is silent even under a new generation, as the ply must rise.
  const bool moved = Session.GetHistoryGeneration() != SeenGeneration && Session.IsPlayedHere() &&
                     at.Move && at.Ply > SeenPly;
  if (over && !SeenOver) {
    Sounds.Play(model::SOUND::GAME_END);
  } else if (moved) {
    Sounds.Play(model::MoveSound(at));
  }
  // Remembered after silent calls too: once ply 4 is taken back to 3, a new move to ply 4 is heard
  // again.
  SeenGeneration = Session.GetHistoryGeneration();
  SeenPly = at.Ply;
  SeenOver = over;
}

// The first game, not yet begun, is played on the stored control too.
void PlayCommands::ApplyStored(const model::TimeControl& control) {
  model::TimeControl kept = control;
  // The time per move stays the session's own, whatever the stored control carries.
  kept.MoveTime = Session.GetEngineMoveTime();
  Session.SetTimeControl(kept);
  if (Session.IsPlayedHere() && Session.G().Depth() == 0) {
    // The same starting position is set up again so that the game without moves takes the new
    // control.
    Session.SetUpPosition(model::FenText(Session.G().Root().Reached));
    Shown();
  }
}

}  // namespace tarnel::gui
