#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <string>

#include "play/GameSession.hpp"

namespace tarnel::gui {

class BoardPanel;

// The players' clocks beside the board, each on its player's side: the clock of the player
// at the top of the board above, the other below, following Flip. The running clock is
// drawn dark. A running clock is redrawn only when its text changes, and then alone. When
// stepping through a game, the clocks are those its record notes with the moves; a game
// with neither a clock nor noted times shows no clocks.
class ClockPane : public wxPanel {
 public:
  ClockPane(wxWindow* parent, BoardPanel& board, play::GameSession& session);

  // Shows the clocks of the board's game as they stand now.
  void Follow();
  // Called when the clock of a side the user plays runs below ten seconds.
  void OnLowTime(std::function<void()> handler) { LowTime = std::move(handler); }

 private:
  struct Face {
    std::string Text;
    bool Running = false;

    bool operator==(const Face& other) const {
      return Text == other.Text && Running == other.Running;
    }
  };

  // The faces by colour, and whether there are any.
  bool Read(std::array<Face, 2>& faces) const;
  void Schedule();
  void WatchLowTime();
  void OnTimer(wxTimerEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  // Where the face of the top (0) or bottom (1) player is drawn.
  wxRect FaceRect(int place) const;
  int PlaceOf(std::size_t color) const;

  BoardPanel& Board;
  play::GameSession& Session;
  wxTimer Timer;
  std::array<Face, 2> Faces;
  bool BlackBelow = false;  // the orientation the faces were last drawn for
  wxFont FaceFont;
  std::function<void()> LowTime;
  std::array<bool, 2> Warned{};  // by colour: the low time has been told
};

}  // namespace tarnel::gui
