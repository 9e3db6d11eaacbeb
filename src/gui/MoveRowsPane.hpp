#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::gui {

class BoardPanel;

// Plays a move chosen in a pane as if it were typed on the board, and gives the keys back
// to the board once the pane's list is done with the click, so that they step through the
// game again rather than through the rows.
void PlayChosenMove(wxWindow& frame, BoardPanel& board, model::Game& game,
                    const model::ChessMove& move);

// A pane of moves under the board: a heading, and a list of one row per move with the
// columns given, the move first. A click on a row chooses it.
class MoveRowsPane : public wxPanel {
 public:
  struct Column {
    const char* Title;
    wxListColumnFormat Format;
    int Width;  // wxLIST_AUTOSIZE for the toolkit's own
  };

  MoveRowsPane(wxWindow* parent, const std::vector<Column>& columns);

  void OnMoveChosen(std::function<void(std::size_t)> chosen) { Chosen = std::move(chosen); }
  // Each row holds one text for each column.
  void ShowRows(const std::string& heading, const std::vector<std::vector<std::string>>& rows);

  // What the pane shows, a row as its columns' texts with spaces between, for whoever reads
  // it.
  wxString GetHeading() const { return Heading->GetLabel(); }
  std::vector<std::string> GetRows() const;
  // What a click on a row does.
  void ChooseRow(std::size_t row);

 private:
  void MakeList();

  std::vector<Column> Columns;
  wxStaticText* Heading;
  wxListCtrl* Moves = nullptr;
  std::function<void(std::size_t)> Chosen;
};

}  // namespace tarnel::gui
