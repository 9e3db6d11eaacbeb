/*
 * Passes the session's current state on to the accessible name and text of the two windows. The
 * move list's name and role are set once, in the constructor, while the rest waits for the first
 * Follow or SetFormat.
 */
#include "gui/access/GameAccessibility.hpp"

#include "gui/access/AccessibleText.hpp"

namespace tarnel::gui {

namespace {

const char* const kBoardName = "Chess board";

}  // namespace

GameAccessibility::GameAccessibility(wxWindow& board, wxWindow& moves,
                                     std::function<std::string()> movesText,
                                     const play::GameSession& session)
    : Board(board), Moves(moves), MovesText(std::move(movesText)), Session(session) {
  SetAccessibleName(Moves, "Moves");
  SetAccessibleRole(Moves, ACCESSIBLE_ROLE::LIST);
}

void GameAccessibility::SetFormat(model::notation::SPOKEN_FORMAT format) {
  // The board's name was worded in the old format, so it is told again at once.
  Format = format;
  Follow();
}

void GameAccessibility::Follow() {
  SetAccessibleName(Board, BoardName());
  SetAccessibleText(Board, BoardText());
  SetAccessibleText(Moves, MovesText());
}

std::string GameAccessibility::BoardName() const {
  const std::string move = model::notation::SpokenMove(Session.G().Current(), Format);
  // Without a move to speak, the name is the bare "Chess board", with no colon left hanging.
  return move.empty() ? kBoardName : std::string(kBoardName) + ": " + move;
}

std::string GameAccessibility::BoardText() const {
  const model::Game& game = Session.G();
  const std::string side = game.GetState().ActiveColor == model::WHITE ? "White" : "Black";
  return side + " to move. " + model::notation::SpokenPlacement(game.GetPosition());
}

}  // namespace tarnel::gui
