#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnel::gui {

// One move of the position shown with the result it leads to, as the pane lists it.
struct TablebaseRow {
  std::string Move;    // in SAN
  std::string Result;  // for the side that plays it, "Win, mate in 3"
};

// The tablebase's verdict on the position shown, under the board: a heading with the
// position's result and one row per legal move, the best first. A click on a row plays its
// move.
class TablebasePane : public wxPanel {
 public:
  explicit TablebasePane(wxWindow* parent);

  void OnMoveChosen(std::function<void(std::size_t)> chosen) { Chosen = std::move(chosen); }
  void ShowMoves(const std::string& heading, const std::vector<TablebaseRow>& rows);

  // What the pane shows, a row as "Qh8 Win, mate in 1", for whoever reads it.
  wxString GetHeading() const { return Heading->GetLabel(); }
  std::vector<std::string> GetRows() const;
  // What a click on a row does.
  void ChooseRow(std::size_t row);

 private:
  wxStaticText* Heading;
  wxListCtrl* Moves;
  std::function<void(std::size_t)> Chosen;
};

}  // namespace tarnel::gui
