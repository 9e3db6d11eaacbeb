#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

#include "model/notation/SpokenMove.hpp"
#include "play/GameSession.hpp"

namespace tarnel::gui {

// Tells assistive technologies what the board and the move list show: the board is named
// "Chess board" with the last move spoken after it ("Chess board: White knight moves from
// g1 to f3"), so that a screen reader announces each move as it is played, and its text
// tells the side to move and where every piece stands; the move list's text is its moves.
class GameAccessibility {
 public:
  // movesText gives the move list's moves as one line. The windows and the session must
  // outlive this.
  GameAccessibility(wxWindow& board, wxWindow& moves, std::function<std::string()> movesText,
                    const play::GameSession& session);

  void SetFormat(model::notation::SPOKEN_FORMAT format);
  // After every change of the game or of the position shown.
  void Follow();

  // What the board tells, as set by the last Follow.
  std::string BoardName() const;
  std::string BoardText() const;

 private:
  wxWindow& Board;
  wxWindow& Moves;
  std::function<std::string()> MovesText;
  const play::GameSession& Session;
  model::notation::SPOKEN_FORMAT Format = model::notation::SPOKEN_FORMAT::WORDS;
};

}  // namespace tarnel::gui
