#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include "gui/ClockSettings.hpp"

namespace tarnel::gui {

class BoardPanel;

enum {
  ID_NewGameWith = 500,
  ID_Resign,
  ID_OfferDraw,
  ID_ClaimDraw,
};

// The Game menu's commands for a game as players play it: a new game on a time control
// (kept for the next start), resigning, offering and claiming a draw.
class PlayCommands {
 public:
  // Adds the items to the Game menu and handles them for the board.
  PlayCommands(wxFrame& frame, BoardPanel& board, wxMenu& gameMenu);

 private:
  void NewGameWith();
  void ApplyStored(const model::TimeControl& control);

  wxFrame& Frame;
  BoardPanel& Board;
  ClockSettings Settings;
};

}  // namespace tarnel::gui
