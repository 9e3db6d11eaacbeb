#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include <cstddef>
#include <functional>

#include "gui/EventSounds.hpp"
#include "gui/GameTransfer.hpp"
#include "gui/PlaySettings.hpp"
#include "play/GameSession.hpp"

namespace tarnel::gui {

class BoardPanel;

enum {
  ID_NewGameWith = 700,
  ID_Resign,
  ID_OfferDraw,
  ID_ClaimDraw,
  ID_ViewSound,
};

// The commands for a game as players play it: in the Game menu a new game on a time
// control (kept for the next start), resigning, offering and claiming a draw; in the View
// menu the game's sounds, on or off (kept too). It sounds the moves, the game's end and
// low time as the board's game goes on.
class PlayCommands {
 public:
  // Adds the items to the menus and handles them for the board; shown is called when the
  // board's game is replaced without the board telling it.
  PlayCommands(wxFrame& frame, BoardPanel& board, play::GameSession& session,
               GameTransfer& transfer, wxMenu& gameMenu, wxMenu& viewMenu,
               std::function<void()> shown);

  // Called after every change the board shows: a move played is heard.
  void Follow();
  void LowTime() { Sounds.Play(model::SOUND::LOW_TIME); }
  // The switch of every sound, kept; and whether one event's sound is heard.
  void ToggleSound(bool on);
  bool IsSoundOn() const { return Sounds.IsEnabled(); }
  void HearSound(model::SOUND sound, bool heard) { Sounds.SetHeard(sound, heard); }

 private:
  // Both ask first: the game on the board is not lost unasked.
  void NewGameWith();
  void Resign();
  bool IsOver();
  void ApplyStored(const model::TimeControl& control);

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  GameTransfer& Transfer;
  wxMenu& ViewMenu;
  std::function<void()> Shown;
  EventSounds Sounds;
  PlaySettings Settings;
  int SeenGeneration = -1;
  std::size_t SeenPly = 0;
  bool SeenOver = false;
};

}  // namespace tarnel::gui
