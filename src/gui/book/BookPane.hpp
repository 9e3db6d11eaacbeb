#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnel::gui {

// One move of the book for the position shown, as the pane lists it.
struct BookRow {
  std::string Move;  // in SAN
  double Percent = 0;
  int Weight = 0;
};

// The opening book's moves for the position shown, under the board: a heading naming the
// book, and one row per move with its share of the book's weights and the weight itself. A
// click on a row plays its move.
class BookPane : public wxPanel {
 public:
  explicit BookPane(wxWindow* parent);

  void OnMoveChosen(std::function<void(std::size_t)> chosen) { Chosen = std::move(chosen); }
  void ShowMoves(const std::string& heading, const std::vector<BookRow>& rows);

  // What the pane shows, a row as "e4 45.2 % 3104", for whoever reads it.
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
